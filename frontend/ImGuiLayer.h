#pragma once

#include <memory>

#include "frontend/UiFonts.h"

struct ImDrawList;
struct ImDrawListSharedData;
struct ImGuiContext;
struct ImFontAtlas;

namespace frontend {

class FontBake;

// Dear ImGui as a drawing library: one context with the OpenGL 3 renderer and the UI fonts.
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

private:
    std::unique_ptr<ImFontAtlas> atlas_;  // the baked fonts; outlives the context that uses it
    ImGuiContext* context_ = nullptr;
    UiFonts fonts_;
    bool ok_ = false;
    bool inFrame_ = false;
};

}  // namespace frontend
