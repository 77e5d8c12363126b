/*
 * Collects one widget's triangles in a scratch ImGui list, then copies them into the real draw
 * list, passing each vertex through the caller's mapping. Begin empties the scratch list, so it
 * comes before the drawing calls; Shear works on vertices already drawn, and AppendTo comes last.
 * Without clip regions AppendTo copies the indexed mesh as it stands; with them it cuts each
 * triangle and writes loose ones. The clipping buffers are members, so a mapping must not call
 * back into the same object.
 */
#include "frontend/LocalDrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace frontend {

namespace {

// Far enough to never cut text: ImGui culls glyph lines outside the current clip rectangle,
// and widget space has nothing to do with the screen's.
constexpr float kUnbounded = 1.0e7f;

// Blends each 8-bit channel by itself, since interpolating the packed number would carry between
// channels. Halfway from 0 to 255 is 127.5, which rounds to 128.
ImU32 LerpColour(ImU32 a, ImU32 b, float t) {
    ImU32 out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const float ca = static_cast<float>((a >> shift) & 0xFF);
        const float cb = static_cast<float>((b >> shift) & 0xFF);
        const auto c = static_cast<ImU32>(std::lround(ca + (cb - ca) * t));
        out |= std::min<ImU32>(c, 255) << shift;
    }
    return out;
}

}  // namespace

ImU32 PackColour(float r, float g, float b, float a) {
    auto byte = [](float v) { return static_cast<ImU32>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return byte(r) | (byte(g) << 8) | (byte(b) << 16) | (byte(a) << 24);
}

LocalDrawList::LocalDrawList(const ImDrawListSharedData* shared, ImTextureID fontTexture)
    : list_(shared), fontTexture_(fontTexture) {}

ImDrawList& LocalDrawList::Begin(float pixelsPerUnit) {
    // The reset also drops the clip and texture stacks and restores the shared default flags, so
    // the pushes and the flags below have to follow it.
    list_._ResetForNewFrame();
    list_.PushClipRect(ImVec2(-kUnbounded, -kUnbounded), ImVec2(kUnbounded, kUnbounded));
    list_.PushTextureID(fontTexture_);
    list_.Flags = ImDrawListFlags_AntiAliasedLines | ImDrawListFlags_AntiAliasedFill |
                  ImDrawListFlags_AntiAliasedLinesUseTex;
    // ImGui's soft edge is one fringe wide in list units: at 50 pixels per unit that is 0.02
    // units, which mapping turns back into one pixel. A zero, negative, tiny or non-finite scale
    // counts as 1.
    const float ppu = std::isfinite(pixelsPerUnit) && pixelsPerUnit > 1e-4f ? pixelsPerUnit : 1.0f;
    list_._FringeScale = 1.0f / ppu;
    return list_;
}

// `baselineY` is in list coordinates, where y grows downwards, so a positive slant moves vertices
// above the baseline right and those below it left: with baseline 10 and slant 0.2, a vertex at y
// 2 moves by 1.6.
void LocalDrawList::Shear(int firstVertex, float baselineY, float slant) {
    for (int i = std::max(firstVertex, 0); i < list_.VtxBuffer.Size; ++i) {
        ImDrawVert& v = list_.VtxBuffer[i];
        v.pos.x += (baselineY - v.pos.y) * slant;
    }
}

// Cuts the triangle by one half-plane after another, walking the polygon's edges in order: corners
// inside or on the border stay, and an edge that changes sides adds its crossing point. A region
// without planes keeps the triangle whole.
void LocalDrawList::ClipTriangle(const Vertex (&triangle)[3], const ClipRegion& region, std::vector<Vertex>& out) {
    polygonA_.assign(triangle, triangle + 3);
    for (int p = 0; p < region.count; ++p) {
        const HalfPlane& plane = region.planes[p];
        polygonB_.clear();
        const std::size_t n = polygonA_.size();
        for (std::size_t i = 0; i < n; ++i) {
            const Vertex& a = polygonA_[i];
            const Vertex& b = polygonA_[(i + 1) % n];
            const float da = plane.normal.x * a.local.x + plane.normal.y * a.local.y - plane.offset;
            const float db = plane.normal.x * b.local.x + plane.normal.y * b.local.y - plane.offset;
            if (da >= 0.0f) polygonB_.push_back(a);
            if ((da >= 0.0f) != (db >= 0.0f)) {
                // The two distances lie on different sides, so the divisor is not zero and t stays
                // in 0..1: distances 3 and -1 cross at 0.75 of the way to b.
                const float t = da / (da - db);
                Vertex v;
                v.local = a.local + (b.local - a.local) * t;
                v.uv = ImVec2(a.uv.x + (b.uv.x - a.uv.x) * t, a.uv.y + (b.uv.y - a.uv.y) * t);
                v.col = LerpColour(a.col, b.col, t);
                polygonB_.push_back(v);
            }
        }
        polygonA_.swap(polygonB_);
        if (polygonA_.size() < 3) return;
    }
    // The polygon is convex, so a fan from its first corner covers it: five corners, the most two
    // planes can leave, give three triangles.
    for (std::size_t i = 1; i + 1 < polygonA_.size(); ++i) {
        out.push_back(polygonA_[0]);
        out.push_back(polygonA_[i]);
        out.push_back(polygonA_[i + 1]);
    }
}

int LocalDrawList::AppendTo(ImDrawList& target, const std::function<ImVec2(glm::vec2)>& map,
                            const std::vector<ClipRegion>& regions) {
    const ImVector<ImDrawVert>& vertices = list_.VtxBuffer;
    const ImVector<ImDrawIdx>& indices = list_.IdxBuffer;
    if (vertices.Size == 0 || indices.Size == 0) return 0;
    // ImGui indexes with 16 bits; one widget never needs more, and a label of many thousand
    // characters is better left out (with a word in the log) than drawn as scrambled triangles.
    if (vertices.Size > kMaxWidgetVertices) {
        if (!warnedTooLarge_) engine::Log::Warning("UI: a widget too large to draw was left out");
        warnedTooLarge_ = true;
        return 0;
    }

    if (regions.empty()) {
        // Every command of the scratch list draws with the font texture and no clipping, so the
        // whole list can go over as one block; each command's indices are relative to its offset.
        const int vertexCount = vertices.Size;
        const int indexCount = indices.Size;
        target.PrimReserve(indexCount, vertexCount);
        // Read after PrimReserve, which may start a new vertex offset and set the running index
        // back to zero.
        const ImDrawIdx base = static_cast<ImDrawIdx>(target._VtxCurrentIdx);
        for (int i = 0; i < vertexCount; ++i) {
            const ImDrawVert& v = vertices[i];
            target._VtxWritePtr[i].pos = map(glm::vec2(v.pos.x, -v.pos.y));
            target._VtxWritePtr[i].uv = v.uv;
            target._VtxWritePtr[i].col = v.col;
        }
        int written = 0;
        for (const ImDrawCmd& cmd : list_.CmdBuffer) {
            for (unsigned e = 0; e < cmd.ElemCount; ++e) {
                const unsigned index = indices[static_cast<int>(cmd.IdxOffset + e)] + cmd.VtxOffset;
                target._IdxWritePtr[written++] = static_cast<ImDrawIdx>(base + index);
            }
        }
        // Commands without elements leave reserved slots unused; give them back.
        if (written < indexCount) target.PrimUnreserve(indexCount - written, 0);
        // Writing through the pointers leaves ImGui's counters where they were; without these
        // steps the next primitive would take its indices from a stale _VtxCurrentIdx.
        target._VtxWritePtr += vertexCount;
        target._IdxWritePtr += written;
        target._VtxCurrentIdx += static_cast<unsigned>(vertexCount);
        return vertexCount;
    }

    clipped_.clear();
    for (const ImDrawCmd& cmd : list_.CmdBuffer) {
        for (unsigned e = 0; e + 2 < cmd.ElemCount; e += 3) {
            Vertex triangle[3];
            for (int k = 0; k < 3; ++k) {
                const ImDrawVert& v = vertices[static_cast<int>(indices[static_cast<int>(cmd.IdxOffset + e + k)] + cmd.VtxOffset)];
                triangle[k] = Vertex{glm::vec2(v.pos.x, -v.pos.y), v.uv, v.col};
            }
            // Each region adds its own piece of the triangle, so overlapping regions would blend
            // translucent pixels twice.
            for (const ClipRegion& region : regions) ClipTriangle(triangle, region, clipped_);
        }
    }
    if (clipped_.empty()) return 0;
    // Blocks stay below the 16-bit index limit, so ImGui can start a new vertex offset between them.
    constexpr std::size_t kBlock = 3 * 10000;
    // The block size is a multiple of three, so no triangle straddles two blocks: 69999 vertices
    // go out as 30000, 30000 and 9999.
    for (std::size_t start = 0; start < clipped_.size(); start += kBlock) {
        const int count = static_cast<int>(std::min(kBlock, clipped_.size() - start));
        target.PrimReserve(count, count);
        const ImDrawIdx base = static_cast<ImDrawIdx>(target._VtxCurrentIdx);
        for (int i = 0; i < count; ++i) {
            const Vertex& v = clipped_[start + static_cast<std::size_t>(i)];
            target._VtxWritePtr[i].pos = map(v.local);
            target._VtxWritePtr[i].uv = v.uv;
            target._VtxWritePtr[i].col = v.col;
            target._IdxWritePtr[i] = static_cast<ImDrawIdx>(base + i);
        }
        target._VtxWritePtr += count;
        target._IdxWritePtr += count;
        target._VtxCurrentIdx += static_cast<unsigned>(count);
    }
    return static_cast<int>(clipped_.size());
}

}  // namespace frontend
