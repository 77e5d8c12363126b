#pragma once

#include <functional>

#include <glm/vec2.hpp>

namespace engine {

class Text;

// Picks the font size a label is drawn at. A label keeps its own size while its text fits its
// rectangle; a text too wide (or, wrapped, too tall) shrinks until it fits, down to a floor, so
// a longer word or a longer language never runs out of its box. A best-fit label also grows, up
// to its maximum, as a best-fit text does.
//
// The player's text size (the larger-text setting) scales every label: its own size, its
// best-fit range and its floor, so a larger text still shrinks to fit its box but never below
// the larger floor.
class TextFitter {
public:
    static constexpr float kLargerTextScale = 1.25f;
    // The factor every label's sizes are multiplied by (1: as built); kept in 0.5 to 2.
    static void SetTextScale(float scale);
    static float TextScale();
    // A label size after the text scale, whole.
    static float Scaled(int size);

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

private:
    static inline float textScale_ = 1.0f;
};

}  // namespace engine
