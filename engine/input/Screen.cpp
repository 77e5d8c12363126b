/*
 * Holds the display's size, density and watched flag in one shared state behind static accessors.
 * The size and density setters refuse bad values with a warning, and a size that really changes is
 * stored first and then announced through one shared event.
 */
#include "engine/input/Screen.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {
struct ScreenState {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    float dpi = Screen::kDefaultDpi;
    bool watched = true;
};
ScreenState& S() {
    static ScreenState state;
    return state;
}
}  // namespace

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
glm::vec2 Screen::size() { return {static_cast<float>(S().width), static_cast<float>(S().height)}; }
float Screen::dpi() { return S().dpi; }
bool Screen::watched() { return S().watched; }
void Screen::SetWatched(bool watched) { S().watched = watched; }

void Screen::SetResolution(int width, int height) {
    if (width < 1 || height < 1) {
        Log::Warning("Screen: refused resolution " + std::to_string(width) + " x " + std::to_string(height));
        return;
    }
    // Setting the current size again raises no event.
    if (S().width == width && S().height == height) return;
    S().width = width;
    S().height = height;
    resolutionChanged().Invoke();
}

void Screen::SetDpi(float dpi) {
    // The negated comparison also refuses NaN, which a plain dpi <= 0 test would let through.
    if (!(dpi > 0.0f) || !std::isfinite(dpi)) {
        Log::Warning("Screen: refused dpi " + std::to_string(dpi));
        return;
    }
    S().dpi = dpi;
}

void Screen::ResetToDefaults() {
    // Goes through SetResolution so that listeners hear of a changed size; the other two fields
    // change silently.
    SetResolution(kDefaultWidth, kDefaultHeight);
    S().dpi = kDefaultDpi;
    S().watched = true;
}

Event<Screen>& Screen::resolutionChanged() {
    static Event<Screen> event;
    return event;
}

}  // namespace engine
