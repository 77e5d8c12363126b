#include "engine/ui/TextFitter.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Text.h"

namespace engine {

namespace {
constexpr float kTolerance = 0.5f;  // canvas units: rounding in the glyph advances
}

void TextFitter::SetTextScale(float scale) {
    textScale_ = std::isfinite(scale) ? std::clamp(scale, 0.5f, 2.0f) : 1.0f;
}

float TextFitter::TextScale() { return textScale_; }

float TextFitter::Scaled(int size) {
    return std::max(std::round(static_cast<float>(std::max(size, 1)) * textScale_), 1.0f);
}

bool TextFitter::Fits(glm::vec2 block, glm::vec2 box, bool checkHeight) {
    if (block.x > box.x + kTolerance) return false;
    return !checkHeight || block.y <= box.y + kTolerance;
}

float TextFitter::MinimumSize(const Text& text) {
    const float own = Scaled(text.fontSize);
    const float minimum = Scaled(text.resizeTextMinSize);
    if (text.resizeTextForBestFit) return minimum;
    return std::min(own, std::max(minimum, std::round(own * kShrinkFloor)));
}

float TextFitter::FitSize(const Text& text, glm::vec2 box, const Measure& measure) {
    const float own = Scaled(text.fontSize);
    if (text.text.empty() || !measure || !std::isfinite(box.x) || !std::isfinite(box.y)) return own;
    // Lines break at the width of a wrapped label; a single line must fit the width itself.
    // Either way the block must fit the height, or its lines would stand out of the box.
    const float wrapWidth = text.wraps() ? std::max(box.x, 0.0f) : 0.0f;
    auto fits = [&](float size) { return Fits(measure(size, wrapWidth), box, true); };

    float lo = MinimumSize(text);
    float hi = own;
    if (text.resizeTextForBestFit) hi = Scaled(text.resizeTextMaxSize);
    else if (fits(own)) return own;
    lo = std::min(lo, hi);
    // Whole sizes, largest first that fits; the floor when none does.
    int a = static_cast<int>(std::ceil(lo)), b = static_cast<int>(std::floor(hi));
    float best = lo;
    while (a <= b) {
        const int mid = (a + b) / 2;
        if (fits(static_cast<float>(mid))) {
            best = static_cast<float>(mid);
            a = mid + 1;
        } else {
            b = mid - 1;
        }
    }
    return best;
}

}  // namespace engine
