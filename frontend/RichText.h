#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Color.h"

namespace frontend {

// How one stretch of a label looks.
struct TextStyle {
    engine::Color colour;
    float size = 14.0f;  // canvas units (the em size, as the widget's font size)
    bool bold = false;
    bool italic = false;
    bool operator==(const TextStyle&) const = default;
};

// A stretch of a label in one style.
struct TextSpan {
    std::string text;
    TextStyle style;
};

// Splits a label into styled stretches. With `rich`, the tags <b>, <i>, <color=#rrggbb[aa]> or
// <color=name>, and <size=n> (each closed by its </tag>, nestable) style the text and are not
// shown; anything else that looks like a tag, and every tag without `rich`, stays as text.
// Colour tags keep the label's own alpha on top of theirs, so a fading label fades whole.
std::vector<TextSpan> ParseRichText(std::string_view text, const TextStyle& base, bool rich);

}  // namespace frontend
