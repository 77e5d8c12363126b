#pragma once

#include <string_view>

#include <imgui.h>

#include "engine/ui/Color.h"
#include "engine/ui/Sprite.h"

namespace frontend {

class UiFonts;

struct IconCanvas;

// Whether the painter has a drawing for the icon or the face expression a sprite asks for: every
// value the game sets must be known here (a test walks the built scenes).
bool IsKnownIcon(engine::SpriteIcon icon);
bool IsKnownExpression(engine::FaceExpression expression);

// Draws sprites as small vector pictures of our own: the game has no image files, so every
// sprite is a description (an icon, a shape, colours, a label) and this turns it into a picture.
class SpritePainter {
public:
    explicit SpritePainter(const UiFonts& fonts) : fonts_(fonts) {}

    // Draws `sprite` into the box from `min` to `max` (ImGui space, y down), every colour
    // multiplied by `tint`. `pixelsPerUnit` sizes the label's font.
    void Paint(ImDrawList& list, const engine::Sprite& sprite, ImVec2 min, ImVec2 max, const engine::Color& tint,
               float pixelsPerUnit) const;
    // Draws one icon in the square of side `size` centred on `centre` (overlays use it too).
    void PaintIcon(ImDrawList& list, engine::SpriteIcon icon, const engine::Sprite* sprite, ImVec2 centre, float size,
                   const engine::Color& tint, float pixelsPerUnit) const;
    // A plain panel of the UI: a rounded rectangle with a darker lower lip.
    static void Panel(ImDrawList& list, ImVec2 min, ImVec2 max, ImU32 colour, float rounding, float lip);

private:
    friend struct IconCanvas;
    void PaintShape(ImDrawList& list, const engine::Sprite& sprite, ImVec2 min, ImVec2 max, const engine::Color& tint,
                    float pixelsPerUnit) const;
    void Label(ImDrawList& list, std::string_view text, ImVec2 centre, float height, float maxWidth, ImU32 colour,
               float pixelsPerUnit) const;

    const UiFonts& fonts_;
};

}  // namespace frontend
