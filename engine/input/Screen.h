#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Event.h"

namespace engine {

// The display the game is shown on. Headless runs keep the phone-sized default; the window sets
// its drawable size here whenever it changes.
class Screen {
public:
    static constexpr int kDefaultWidth = 1080;   // pixels
    static constexpr int kDefaultHeight = 1920;  // pixels
    static constexpr float kDefaultDpi = 96.0f;  // dots per inch

    static int width();
    static int height();
    static glm::vec2 size();  // (width, height) in pixels
    static float dpi();

    // Sizes below 1 pixel are refused with a warning (the previous size stays).
    static void SetResolution(int width, int height);
    // Non-positive or non-finite values are refused with a warning.
    static void SetDpi(float dpi);
    static void ResetToDefaults();

    // Raised after the resolution changed (screen canvases re-fit themselves on it).
    static Event<Screen>& resolutionChanged();
};

}  // namespace engine
