#pragma once

#include <cstddef>
#include <vector>

#include <glm/vec2.hpp>
#include <imgui.h>

#include "engine/ui/UiDrawList.h"
#include "frontend/LocalDrawList.h"
#include "frontend/SpritePainter.h"
#include "frontend/TextPainter.h"

namespace engine {
class Image;
}

namespace frontend {

class ScreenProjector;
class UiFonts;

// Draws the engine's widgets: every active widget of every canvas, in the engine's draw order,
// world-space canvases projected through the camera first, then the screen canvases. Images are
// rectangles, rounded panels or sprite icons (with partial fills); texts are laid out with the UI
// fonts; buttons get a raised look that flattens when they cannot be used.
class UiRenderer {
public:
    UiRenderer(const UiFonts& fonts, const ImDrawListSharedData* shared, ImTextureID fontTexture);

    // `screenSize` is the drawable in pixels (the engine's Screen size). Without a projector
    // (no camera) world-space widgets are left out.
    void Draw(ImDrawList& target, glm::vec2 screenSize, const ScreenProjector* projector);

    std::size_t lastDrawnCount() const { return drawn_; }
    const engine::UiDrawList& drawList() const { return drawList_; }

    // The parts of an image's rectangle (widget space, y up) that a partial fill keeps;
    // empty when the whole image shows. `hidden` is set when nothing shows.
    static std::vector<ClipRegion> FillRegions(const engine::Image& image, const engine::Rect& rect, bool& hidden);

private:
    void DrawItem(ImDrawList& target, const engine::UiDrawItem& item, glm::vec2 screenSize,
                  const ScreenProjector* projector);
    void PaintImage(const engine::UiDrawItem& item, const engine::Image& image, engine::Rect& shown, float ppu);

    engine::UiDrawList drawList_;
    LocalDrawList local_;
    TextPainter text_;
    SpritePainter sprites_;
    std::size_t drawn_ = 0;
};

}  // namespace frontend
