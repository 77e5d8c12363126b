/*
 * Turns ImGui draw lists into few OpenGL draws by grouping triangles according to how they must be
 * shaded. Plan works on the CPU alone: it cuts each command into runs of like triangles, gives
 * each run a slot that respects what it covers, and writes one batch per filled slot. Render saves
 * GL state, then plans, uploads and draws one list at a time, and puts the state back. It draws
 * nothing unless the constructor linked both programs.
 */
#include "frontend/DrawDataPainter.h"

#include <algorithm>
#include <cstdint>

#include "frontend/GlHeaders.h"
#include "frontend/ShaderProgram.h"

namespace frontend {
namespace {

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 colour;
uniform mat4 projection;
out vec2 fragmentUv;
out vec4 fragmentColour;
void main() {
    fragmentUv = uv;
    fragmentColour = colour;
    gl_Position = projection * vec4(position, 0.0, 1.0);
}
)";

const char* kTexturedFragmentShader = R"(#version 330 core
in vec2 fragmentUv;
in vec4 fragmentColour;
uniform sampler2D atlas;
out vec4 fragment;
void main() {
    fragment = fragmentColour * texture(atlas, fragmentUv);
}
)";

const char* kSolidVertexShader = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 2) in vec4 colour;
uniform mat4 projection;
out vec4 fragmentColour;
void main() {
    fragmentColour = colour;
    gl_Position = projection * vec4(position, 0.0, 1.0);
}
)";

const char* kSolidFragmentShader = R"(#version 330 core
in vec4 fragmentColour;
out vec4 fragment;
void main() {
    fragment = fragmentColour;
}
)";

// Axis-aligned bounds in the draw list's coordinates. Overlap is judged on these rather than on
// exact triangle shapes, which may cost an extra draw but does not upset the drawing order.
struct Box {
    float x1, y1, x2, y2;
    void Add(const ImVec2& p) {
        x1 = std::min(x1, p.x);
        y1 = std::min(y1, p.y);
        x2 = std::max(x2, p.x);
        y2 = std::max(y2, p.y);
    }
    // Touching counts as overlapping: a pixel on the shared edge may belong to either.
    bool Overlaps(const Box& o) const { return x1 <= o.x2 && o.x1 <= x2 && y1 <= o.y2 && o.y1 <= y2; }
};

// Turned inside out, so the first Add sets all four sides and an empty box overlaps nothing of
// ordinary size.
constexpr Box kEmptyBox{1e30f, 1e30f, -1e30f, -1e30f};

// Consecutive triangles of one kind within a command.
struct Run {
    unsigned first = 0;  // index of its first index in the command's list
    unsigned count = 0;
    Box box = kEmptyBox;
    // Holds the run's kind (0 to 2) while runs are gathered; Plan then overwrites it with the slot
    // the run is given.
    int slot = 0;
};

// The kinds of triangle, each drawn its own way.
enum Kind { kOpaqueFill = 0, kBlendedFill = 1, kTextured = 2, kKinds = 3 };

// The draws of one command go in slots, drawn in slot order; slot s holds triangles of kind
// s % kKinds. A run joins the lowest slot of its kind that comes after every slot holding
// something it overlaps.
struct Slot {
    Box box = kEmptyBox;       // of everything in it
    std::vector<int> runs;     // in drawing order
};

}  // namespace

// Works command by command, since clip rectangle and texture belong to a command. Take two
// separate captioned buttons: fill 1 goes to slot 0, caption 1 overlaps it and goes to slot 2,
// fill 2 joins slot 0 and caption 2 joins slot 2, so four runs give two batches. The output
// vectors are appended to, not cleared.
void DrawDataPainter::Plan(const ImDrawList& list, ImVec2 whitePixelUv, std::vector<unsigned>& indices,
                           std::vector<Batch>& batches) {
    const ImDrawVert* vertices = list.VtxBuffer.Data;
    const ImDrawIdx* listIndices = list.IdxBuffer.Data;
    std::vector<Run> runs;
    std::vector<Slot> slots;
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
        // The game adds no callbacks to its draw lists; a command made of one draws nothing.
        if (cmd.UserCallback != nullptr || cmd.ElemCount < 3) continue;
        runs.clear();
        int runKind = -1;
        for (unsigned i = 0; i + 2 < cmd.ElemCount; i += 3) {
            const unsigned at = cmd.IdxOffset + i;
            const ImDrawVert* corner[3];
            bool textured = false, opaque = true;
            for (int k = 0; k < 3; ++k) {
                corner[k] = &vertices[listIndices[at + k] + cmd.VtxOffset];
                // One corner off the white pixel is enough: the coordinates are interpolated
                // across the triangle, so it would sample other texels.
                textured = textured || corner[k]->uv.x != whitePixelUv.x || corner[k]->uv.y != whitePixelUv.y;
                // Alpha must be 255 at all three corners, else the interpolated alpha falls below
                // one somewhere and the fill needs blending.
                opaque = opaque && (corner[k]->col & IM_COL32_A_MASK) == IM_COL32_A_MASK;
            }
            // Texture wins over opacity, because the atlas can bring transparency of its own even
            // where the vertex colours are opaque.
            const int kind = textured ? kTextured : opaque ? kOpaqueFill : kBlendedFill;
            if (kind != runKind) {
                runs.push_back(Run{at, 0, kEmptyBox, kind});
                runKind = kind;
            }
            Run& run = runs.back();
            run.count += 3;
            for (const ImDrawVert* v : corner) run.box.Add(v->pos);
        }
        slots.clear();
        for (int r = 0; r < static_cast<int>(runs.size()); ++r) {
            Run& run = runs[static_cast<std::size_t>(r)];
            const int kind = run.slot;
            int after = -1;             // the last slot holding something this run covers
            // Searches from the last slot down and stops at the first hit, which is therefore the
            // highest slot this run must not be drawn before.
            for (int s = static_cast<int>(slots.size()) - 1; s >= 0 && after < 0; --s) {
                const Slot& slot = slots[static_cast<std::size_t>(s)];
                if (!slot.box.Overlaps(run.box)) continue;
                for (int q : slot.runs)
                    if (runs[static_cast<std::size_t>(q)].box.Overlaps(run.box)) {
                        after = s;
                        break;
                    }
            }
            // Moves up to the nearest slot of the run's kind, counting from the overlapped slot
            // itself. With after = 2, a run of kind 0 gets 2 + (0 - 2 + 3) % 3 = 3. When after is
            // already of that kind the sum adds 0 and the run joins it, where the order of runs
            // keeps it on top. Adding kKinds keeps the remainder from going negative.
            const int slot = after < 0 ? kind : after + (kind - after % kKinds + kKinds) % kKinds;
            run.slot = slot;
            // Can leave empty slots in between, as when a caption comes first and takes slot 2;
            // they give no batch.
            if (static_cast<int>(slots.size()) <= slot) slots.resize(static_cast<std::size_t>(slot) + 1);
            Slot& into = slots[static_cast<std::size_t>(slot)];
            into.runs.push_back(r);
            into.box.Add(ImVec2(run.box.x1, run.box.y1));
            into.box.Add(ImVec2(run.box.x2, run.box.y2));
        }
        for (std::size_t s = 0; s < slots.size(); ++s) {
            if (slots[s].runs.empty()) continue;
            Batch batch;
            batch.textured = static_cast<int>(s) % kKinds == kTextured;
            batch.blended = static_cast<int>(s) % kKinds != kOpaqueFill;
            batch.texture = cmd.TextureId;
            batch.clipRect = cmd.ClipRect;
            batch.first = static_cast<unsigned>(indices.size());
            // Adding the vertex offset here lets runs merge into one plain indexed draw with no
            // base vertex; 32 bits leave room for sums past 65535.
            for (int q : slots[s].runs) {
                const Run& run = runs[static_cast<std::size_t>(q)];
                for (unsigned k = 0; k < run.count; ++k)
                    indices.push_back(static_cast<unsigned>(listIndices[run.first + k]) + cmd.VtxOffset);
            }
            batch.count = static_cast<unsigned>(indices.size()) - batch.first;
            batches.push_back(batch);
        }
    }
}

// If either program fails to link, no vertex array or buffers are made; ok() stays false and
// Render does nothing.
DrawDataPainter::DrawDataPainter() {
    texturedProgram_ = ShaderProgram::Link(kVertexShader, kTexturedFragmentShader, "UI text shader");
    solidProgram_ = ShaderProgram::Link(kSolidVertexShader, kSolidFragmentShader, "UI fill shader");
    if (!ok()) return;
    texturedProjection_ = glGetUniformLocation(texturedProgram_, "projection");
    texturedSampler_ = glGetUniformLocation(texturedProgram_, "atlas");
    solidProjection_ = glGetUniformLocation(solidProgram_, "projection");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertices_);
    glGenBuffers(1, &elements_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    // The vertex array records this binding, so it must be bound first; Render later reaches the
    // index buffer through the vertex array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, elements_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    const auto stride = static_cast<int>(sizeof(ImDrawVert));
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
    glBindVertexArray(0);
}

DrawDataPainter::~DrawDataPainter() {
    if (elements_) glDeleteBuffers(1, &elements_);
    if (vertices_) glDeleteBuffers(1, &vertices_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (solidProgram_) glDeleteProgram(solidProgram_);
    if (texturedProgram_) glDeleteProgram(texturedProgram_);
}

void DrawDataPainter::Render(const ImDrawData& data, ImVec2 whitePixelUv) {
    const int width = static_cast<int>(data.DisplaySize.x * data.FramebufferScale.x);
    const int height = static_cast<int>(data.DisplaySize.y * data.FramebufferScale.y);
    std::size_t draws = 0;
    drawCount_ = 0;
    // Leaves before any GL call, with a draw count of 0; a display without area would also make
    // the projection divide by zero.
    if (!ok() || width <= 0 || height <= 0 || data.CmdListsCount == 0) return;

    int lastProgram = 0, lastTexture = 0, lastVao = 0, lastArrayBuffer = 0, lastActiveTexture = 0;
    int lastViewport[4], lastScissor[4];
    int lastBlendSrcRgb = 0, lastBlendDstRgb = 0, lastBlendSrcAlpha = 0, lastBlendDstAlpha = 0;
    int lastBlendEquationRgb = 0, lastBlendEquationAlpha = 0;
    // Read before switching to unit 0, since texture bindings are kept per unit; the binding saved
    // below is unit 0's.
    glGetIntegerv(GL_ACTIVE_TEXTURE, &lastActiveTexture);
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_CURRENT_PROGRAM, &lastProgram);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &lastTexture);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &lastVao);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &lastArrayBuffer);
    glGetIntegerv(GL_VIEWPORT, lastViewport);
    glGetIntegerv(GL_SCISSOR_BOX, lastScissor);
    glGetIntegerv(GL_BLEND_SRC_RGB, &lastBlendSrcRgb);
    glGetIntegerv(GL_BLEND_DST_RGB, &lastBlendDstRgb);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &lastBlendSrcAlpha);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &lastBlendDstAlpha);
    glGetIntegerv(GL_BLEND_EQUATION_RGB, &lastBlendEquationRgb);
    glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &lastBlendEquationAlpha);
    const bool lastBlend = glIsEnabled(GL_BLEND);
    const bool lastCull = glIsEnabled(GL_CULL_FACE);
    const bool lastDepth = glIsEnabled(GL_DEPTH_TEST);
    const bool lastStencil = glIsEnabled(GL_STENCIL_TEST);
    const bool lastScissorTest = glIsEnabled(GL_SCISSOR_TEST);

    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha gets its own factors so that an opaque target stays opaque: 0.5 drawn over 1.0 gives
    // 0.5 + 1.0 × 0.5 = 1.0, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    const float l = data.DisplayPos.x, r = data.DisplayPos.x + data.DisplaySize.x;
    const float t = data.DisplayPos.y, b = data.DisplayPos.y + data.DisplaySize.y;
    // Stored by columns. Maps the left edge to -1, the right to 1, the top to 1 and the bottom to
    // -1. With l = 0 and r = 800, x = 200 becomes 400 / 800 - 1 = -0.5.
    const float projection[16] = {2.0f / (r - l),    0.0f, 0.0f, 0.0f, 0.0f, 2.0f / (t - b), 0.0f, 0.0f, 0.0f, 0.0f,
                                  -1.0f,             0.0f, (r + l) / (l - r), (t + b) / (b - t), 0.0f, 1.0f};
    glUseProgram(texturedProgram_);
    glUniform1i(texturedSampler_, 0);
    glUniformMatrix4fv(texturedProjection_, 1, GL_FALSE, projection);
    glUseProgram(solidProgram_);
    glUniformMatrix4fv(solidProjection_, 1, GL_FALSE, projection);
    // These two mirror the GL state set above and let the loop skip calls that change nothing;
    // they must start out matching it.
    unsigned current = solidProgram_;
    bool blending = true;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);

    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        // Emptied for each list, so batch offsets start again at 0 along with the newly filled
        // index buffer; the vectors keep their capacity for later lists.
        indices_.clear();
        batches_.clear();
        Plan(list, whitePixelUv, indices_, batches_);
        if (batches_.empty()) continue;
        // New storage each time: the driver need not wait for the draws still reading the old.
        glBufferData(GL_ARRAY_BUFFER, static_cast<long>(list.VtxBuffer.Size) * static_cast<long>(sizeof(ImDrawVert)),
                     list.VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<long>(indices_.size() * sizeof(unsigned)), indices_.data(),
                     GL_STREAM_DRAW);
        for (const Batch& batch : batches_) {
            const float x1 = (batch.clipRect.x - data.DisplayPos.x) * data.FramebufferScale.x;
            const float y1 = (batch.clipRect.y - data.DisplayPos.y) * data.FramebufferScale.y;
            const float x2 = (batch.clipRect.z - data.DisplayPos.x) * data.FramebufferScale.x;
            const float y2 = (batch.clipRect.w - data.DisplayPos.y) * data.FramebufferScale.y;
            if (x2 <= x1 || y2 <= y1) continue;
            // glScissor counts y from the bottom: with a height of 600 and y2 = 150 the rectangle
            // starts at 450.
            glScissor(static_cast<int>(x1), static_cast<int>(static_cast<float>(height) - y2), static_cast<int>(x2 - x1),
                      static_cast<int>(y2 - y1));
            const unsigned program = batch.textured ? texturedProgram_ : solidProgram_;
            if (program != current) {
                glUseProgram(program);
                current = program;
            }
            if (batch.blended != blending) {
                batch.blended ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
                blending = batch.blended;
            }
            if (batch.textured)
                glBindTexture(GL_TEXTURE_2D, static_cast<unsigned>(reinterpret_cast<std::intptr_t>(batch.texture)));
            glDrawElements(GL_TRIANGLES, static_cast<int>(batch.count), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(static_cast<std::uintptr_t>(batch.first) * sizeof(unsigned)));
            ++draws;
        }
    }

    glUseProgram(static_cast<unsigned>(lastProgram));
    // Must come before the active unit is put back, because it was unit 0's binding that was
    // saved.
    glBindTexture(GL_TEXTURE_2D, static_cast<unsigned>(lastTexture));
    glActiveTexture(static_cast<unsigned>(lastActiveTexture));
    // Brings back the caller's index buffer too, since that binding belongs to the vertex array.
    glBindVertexArray(static_cast<unsigned>(lastVao));
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<unsigned>(lastArrayBuffer));
    glBlendEquationSeparate(static_cast<unsigned>(lastBlendEquationRgb), static_cast<unsigned>(lastBlendEquationAlpha));
    glBlendFuncSeparate(static_cast<unsigned>(lastBlendSrcRgb), static_cast<unsigned>(lastBlendDstRgb),
                        static_cast<unsigned>(lastBlendSrcAlpha), static_cast<unsigned>(lastBlendDstAlpha));
    auto restore = [](unsigned capability, bool on) { on ? glEnable(capability) : glDisable(capability); };
    restore(GL_BLEND, lastBlend);
    restore(GL_CULL_FACE, lastCull);
    restore(GL_DEPTH_TEST, lastDepth);
    restore(GL_STENCIL_TEST, lastStencil);
    restore(GL_SCISSOR_TEST, lastScissorTest);
    glViewport(lastViewport[0], lastViewport[1], lastViewport[2], lastViewport[3]);
    glScissor(lastScissor[0], lastScissor[1], lastScissor[2], lastScissor[3]);
    drawCount_ = draws;
}

}  // namespace frontend
