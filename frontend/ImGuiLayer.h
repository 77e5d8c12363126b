#pragma once

#include <memory>

#include "frontend/DrawDataPainter.h"
#include "frontend/UiFonts.h"

struct ImDrawList;
struct ImDrawListSharedData;
struct ImGuiContext;
struct ImFontAtlas;

namespace frontend {

class FontBake;

// Dear ImGui as a drawing library: one context with the UI fonts, its OpenGL 3 backend for the
// font texture, and our own painter for the draw data (plain fills without texture sampling).
// No ImGui windows and no ImGui input; everything goes into the background draw list, in the
// drawable's pixels with y down. Needs a current OpenGL context for its whole life.
class ImGuiLayer {
public:
    // Takes the fonts from `bake` when given (baked meanwhile on its thread), else bakes them here.
    explicit ImGuiLayer(FontBake* bake = nullptr);
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    bool ok() const { return ok_; }
    const UiFonts& fonts() const { return fonts_; }

    // Starts a frame of `width` × `height` pixels; returns the list to draw into.
    ImDrawList& BeginFrame(int width, int height, float deltaSeconds);
    // Draws the list into the current framebuffer.
    void EndFrame();

    const ImDrawListSharedData* sharedData() const;
    void* fontTexture() const;
    // Draw calls the UI took in the last frame.
    std::size_t lastDrawCount() const { return painter_ ? painter_->lastDrawCount() : 0; }

private:
    std::unique_ptr<ImFontAtlas> atlas_;  // the baked fonts; outlives the context that uses it
    ImGuiContext* context_ = nullptr;
    UiFonts fonts_;
    std::unique_ptr<DrawDataPainter> painter_;
    bool ok_ = false;
    bool inFrame_ = false;
};

}  // namespace frontend
