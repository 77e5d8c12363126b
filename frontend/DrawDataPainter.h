#pragma once

#include <cstddef>
#include <vector>

#include <imgui.h>

namespace frontend {

// Draws a frame's ImGui draw data. Most of the UI's pixels are plain colour fills (panels,
// buttons, icons): every corner of such a triangle sits on the font atlas's white pixel, so
// sampling the atlas there only multiplies by one. Those triangles are drawn by a program that
// samples no texture; text and other textured triangles by one that does. A software renderer
// pays for every sampled pixel, so this halves the UI's cost there and changes no pixel.
//
// Within one clip rectangle the triangles fall into runs of one kind; a run is moved into an
// earlier draw of its kind when nothing it overlaps lies in between, so a grid of buttons with
// their captions takes two draws (the fills, then the texts) instead of two per button. What
// covers what stays as ImGui drew it. Needs a current OpenGL context for its whole life.
class DrawDataPainter {
public:
    // One draw of the plan: `count` indices from `first` of the planned index list.
    struct Batch {
        bool textured = false;
        ImTextureID texture = nullptr;
        ImVec4 clipRect;  // ImGui's clip rectangle (x1, y1, x2, y2), y down
        unsigned first = 0;
        unsigned count = 0;
    };

    DrawDataPainter();
    ~DrawDataPainter();
    DrawDataPainter(const DrawDataPainter&) = delete;
    DrawDataPainter& operator=(const DrawDataPainter&) = delete;

    bool ok() const { return solidProgram_ != 0 && texturedProgram_ != 0; }
    // Draws `data` into the current framebuffer, `whitePixelUv` being the font atlas's white pixel.
    // Leaves blending, scissor, programs and bindings as it found them.
    void Render(const ImDrawData& data, ImVec2 whitePixelUv);
    // Draw calls of the last Render.
    std::size_t lastDrawCount() const { return drawCount_; }

    // The draws for `list` (indices with each command's vertex offset added, one list for the
    // whole draw list, 32 bits wide), appended to `indices` and `batches`. Pure: no OpenGL.
    static void Plan(const ImDrawList& list, ImVec2 whitePixelUv, std::vector<unsigned>& indices,
                     std::vector<Batch>& batches);

private:
    unsigned solidProgram_ = 0, texturedProgram_ = 0;
    int solidProjection_ = -1, texturedProjection_ = -1, texturedSampler_ = -1;
    unsigned vao_ = 0, vertices_ = 0, elements_ = 0;
    std::size_t drawCount_ = 0;
    std::vector<unsigned> indices_;
    std::vector<Batch> batches_;
};

}  // namespace frontend
