/*
 * Turns a screen size into pixels per canvas unit, using either a fixed factor or the ratios of
 * screen to reference size.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
bool Usable(float v) { return v > 0.0f && std::isfinite(v); }
}  // namespace

float CanvasScaler::ScaleFactorFor(glm::vec2 screenSize) const {
    float scale = 1.0f;
    if (uiScaleMode == ScaleMode::ConstantPixelSize) {
        scale = scaleFactor;
    } else {
        if (!Usable(screenSize.x) || !Usable(screenSize.y) || !Usable(referenceResolution.x) ||
            !Usable(referenceResolution.y))
            return 1.0f;
        // On a 1080 × 2400 screen with the 1080 × 1920 reference, wide is 1 and tall is 1.25:
        // Expand gives 1, Shrink 1.25, and a match of 0.5 about 1.118.
        const float wide = screenSize.x / referenceResolution.x;
        const float tall = screenSize.y / referenceResolution.y;
        switch (screenMatchMode) {
            case ScreenMatchMode::MatchWidthOrHeight: {
                // Blending in log space makes half-way between a 2x and a 0.5x ratio come out as 1x.
                const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
                const float log = std::log2(wide) * (1.0f - match) + std::log2(tall) * match;
                scale = std::exp2(log);
                break;
            }
            case ScreenMatchMode::Expand: scale = std::min(wide, tall); break;
            case ScreenMatchMode::Shrink: scale = std::max(wide, tall); break;
        }
    }
    // Canvas divides the screen size by this factor, so a zero, negative or non-finite result
    // becomes 1.
    return Usable(scale) ? scale : 1.0f;
}

}  // namespace engine
