#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace engine {

// How a screen canvas turns canvas units into pixels. The game lays out its screens for a
// 1080 × 1920 phone and lets the scaler fit other screens, matching the height.
class CanvasScaler final : public Component {
public:
    enum class ScaleMode {
        ConstantPixelSize,     // one canvas unit is `scaleFactor` pixels
        ScaleWithScreenSize,   // the reference resolution is stretched to the screen
    };
    enum class ScreenMatchMode {
        MatchWidthOrHeight,  // blend of width and height ratios by `matchWidthOrHeight` (log scale)
        Expand,              // the smaller ratio: the whole reference area stays visible
        Shrink,              // the larger ratio: the reference area fills the screen
    };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1.0f;                      // ConstantPixelSize only
    glm::vec2 referenceResolution{1080.0f, 1920.0f};  // pixels
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 1.0f;               // 0 matches the width, 1 the height

    // Pixels per canvas unit on a screen of this size; 1 for unusable settings.
    float ScaleFactorFor(glm::vec2 screenSize) const;
};

}  // namespace engine
