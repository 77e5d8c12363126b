#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <imgui.h>

#include "engine/ui/Color.h"
#include "engine/ui/Sprite.h"

namespace frontend {

class UiFonts;

// The icon a sprite is drawn as.
enum class IconKind {
    Shape,  // the sprite's own outline (SpriteShape), colours and label
    Coin,
    Gem,
    Face,
    ToggleOn,
    ToggleOff,
    Gate,
    Japan,
    China,
    Mexico,
    Lock,
    Video,
    Wheel,
    Speed,
    Energy,
    Star,
    Shop,
    Settings,
    Close,
    Notice,
    Heart,
    Check,
    Arrow,
    Sound,
    Tap,
    Food,
    Ticket,
    Clock,
    Gift,
    Pin,
    Double,
};

// The words of a sprite name: "toggle_setting_on" -> toggle, setting, on; "AdsButton" -> ads, button.
std::vector<std::string> NameWords(std::string_view name);

// Which icon a sprite is drawn as: by the words of its name (and its folder for emoji faces);
// labelled sprites, containers (panels, frames, buttons, bars) and unknown names keep their own
// shape.
IconKind IconFor(const engine::Sprite& sprite);

// The expression of a face: from its label (":)", ":(", ":D", ">:(", ":O", "<3", "zz", ...)
// or the words of its name (happy, sad, angry, love, wow, sleepy, hungry, cool, ...).
enum class Expression { Happy, Laugh, Sad, Angry, Love, Surprised, Neutral, Sleepy, Hungry, Cool, Money, Wink };
Expression ExpressionFor(const engine::Sprite& sprite);

// Draws sprites as small vector pictures of our own: the game has no image files, so every
// sprite is a description (a name, a shape, colours, a label) and this turns it into a picture.
class SpritePainter {
public:
    explicit SpritePainter(const UiFonts& fonts) : fonts_(fonts) {}

    // Draws `sprite` into the box from `min` to `max` (ImGui space, y down), every colour
    // multiplied by `tint`. `pixelsPerUnit` sizes the label's font.
    void Paint(ImDrawList& list, const engine::Sprite& sprite, ImVec2 min, ImVec2 max, const engine::Color& tint,
               float pixelsPerUnit) const;
    // Draws one icon in the square of side `size` centred on `centre` (overlays use it too).
    void PaintIcon(ImDrawList& list, IconKind kind, const engine::Sprite* sprite, ImVec2 centre, float size,
                   const engine::Color& tint, float pixelsPerUnit) const;
    // A plain panel of the UI: a rounded rectangle with a darker lower lip.
    static void Panel(ImDrawList& list, ImVec2 min, ImVec2 max, ImU32 colour, float rounding, float lip);

private:
    void PaintShape(ImDrawList& list, const engine::Sprite& sprite, ImVec2 min, ImVec2 max, const engine::Color& tint,
                    float pixelsPerUnit) const;
    void Label(ImDrawList& list, std::string_view text, ImVec2 centre, float height, float maxWidth, ImU32 colour,
               float pixelsPerUnit) const;

    const UiFonts& fonts_;
};

}  // namespace frontend
