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

    // Whether anybody sees the frames (true unless cleared). A headless run that nobody watches
    // and that reads no widget (the simulator's run) clears it: work only the eye needs, such as
    // keeping texts over the park clear of each other and of the HUD, is then skipped. What the
    // game does never depends on it.
    static bool watched();
    static void SetWatched(bool watched);

    // Raised after the resolution changed (screen canvases re-fit themselves on it).
    static Event<Screen>& resolutionChanged();
};

}  // namespace engine
