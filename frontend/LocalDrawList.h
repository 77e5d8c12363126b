#pragma once

#include <functional>
#include <vector>

#include <glm/vec2.hpp>
#include <imgui.h>

namespace frontend {

// A half-plane dot(normal, p) >= offset in a widget's own space (canvas units, y up).
struct HalfPlane {
    glm::vec2 normal{0.0f, 1.0f};
    float offset = 0.0f;
};

// A convex part of a widget that stays visible: the points inside all of its half-planes
// (at most two). A radial fill beyond half a turn is the union of two such parts.
struct ClipRegion {
    HalfPlane planes[2];
    int count = 0;
};

// Widgets are drawn in their own rectangle's space and only then mapped to the screen by their
// matrix or by the camera's projection, so rotated, scaled and world-space widgets all share one
// drawing code, and partial fills can cut the finished shape whatever it is.
//
// Drawing goes into a scratch ImGui list: points are (x, -y) of the widget's space, since ImGui's
// y grows downwards (use P()). AppendTo copies the result into the real list.
class LocalDrawList {
public:
    LocalDrawList(const ImDrawListSharedData* shared, ImTextureID fontTexture);
    LocalDrawList(const LocalDrawList&) = delete;
    LocalDrawList& operator=(const LocalDrawList&) = delete;

    // Starts a new widget. `pixelsPerUnit` is how large one unit ends up on the screen; it keeps
    // anti-aliased edges one pixel wide after mapping.
    ImDrawList& Begin(float pixelsPerUnit);
    ImDrawList& list() { return list_; }

    // A point of the widget's space (y up) as the scratch list wants it.
    static ImVec2 P(float x, float y) { return {x, -y}; }
    static ImVec2 P(glm::vec2 p) { return {p.x, -p.y}; }

    // Copies what was drawn since Begin into `target`, every point mapped by `map` (widget space,
    // y up -> target coordinates). With regions, only the parts inside them are kept.
    // Returns the number of vertices appended.
    int AppendTo(ImDrawList& target, const std::function<ImVec2(glm::vec2)>& map,
                 const std::vector<ClipRegion>& regions = {});

    // Shears the vertices drawn from `firstVertex` on (italic text): x moves by (baseline - y) × slant.
    void Shear(int firstVertex, float baselineY, float slant);
    int vertexCount() const { return list_.VtxBuffer.Size; }

private:
    struct Vertex {
        glm::vec2 local;  // widget space, y up
        ImVec2 uv;
        ImU32 col;
    };
    void ClipTriangle(const Vertex (&triangle)[3], const ClipRegion& region, std::vector<Vertex>& out);

    static constexpr int kMaxWidgetVertices = 60000;

    ImDrawList list_;
    bool warnedTooLarge_ = false;
    ImTextureID fontTexture_;
    std::vector<Vertex> clipped_;   // triangles after clipping, three vertices each
    std::vector<Vertex> polygonA_;  // clipping scratch
    std::vector<Vertex> polygonB_;
};

// 0xAABBGGRR from a straight-alpha colour with channels 0..1.
ImU32 PackColour(float r, float g, float b, float a);

}  // namespace frontend
