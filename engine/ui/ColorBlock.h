#pragma once

#include "engine/ui/Color.h"

namespace engine {

// The tints a control gives its target graphic in each state; the frontend multiplies the
// graphic's colour by the tint of the current state.
struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor = Color::FromBytes(245, 245, 245);
    Color pressedColor = Color::FromBytes(200, 200, 200);
    Color selectedColor = Color::FromBytes(245, 245, 245);
    Color disabledColor = Color::FromBytes(200, 200, 200, 128);
    float colorMultiplier = 1.0f;  // 1 to 5; brightens every tint
    float fadeDuration = 0.1f;     // s; how long the frontend may blend between tints
};

}  // namespace engine
