#pragma once

#include <functional>

#include <glm/vec2.hpp>

namespace engine {

class Text;

// Picks the font size a label is drawn at. A label keeps its own size while its text fits its
// rectangle; a text too wide (or, wrapped, too tall) shrinks until it fits, down to a floor, so
// a longer word or a longer language never runs out of its box. A best-fit label also grows, up
// to its maximum, as a best-fit text does.
class TextFitter {
public:
    // The laid-out block's size, in canvas units, of the label's text at `fontSize` with lines
    // wrapped at `wrapWidth` (0: no wrapping). The frontend measures with its fonts.
    using Measure = std::function<glm::vec2(float fontSize, float wrapWidth)>;

    // The size to draw `text` at in a rectangle of `box` canvas units.
    static float FitSize(const Text& text, glm::vec2 box, const Measure& measure);
    // The smallest size a label shrinks to: its best-fit minimum, otherwise the larger of that
    // minimum and `kShrinkFloor` of its own size.
    static float MinimumSize(const Text& text);
    // Whether a block of `block` units fits a rectangle of `box` (with a hair of tolerance).
    static bool Fits(glm::vec2 block, glm::vec2 box, bool checkHeight);

    static constexpr float kShrinkFloor = 0.5f;
};

}  // namespace engine
