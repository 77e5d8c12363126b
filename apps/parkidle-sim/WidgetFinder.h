#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/ui/Rect.h"

namespace engine {
class GameObject;
}

namespace sim {

// Finds widgets by name (or path end, "GateButtonGroup/Main1Upgrade") the way the event system
// does, but remembers each object once found: the scene shows and hides its widgets rather than
// making new ones, so asking every second whether a button is there stays cheap.
class WidgetFinder {
public:
    // The named widget when it is active in the scene, else null.
    engine::GameObject* Find(const std::string& name, double now);
    // Shown on the screen and taking taps: what a person could press.
    bool Pressable(const std::string& name, double now);

    static constexpr double kRetrySeconds = 5.0;  // a name not in the scene is looked for again after this

    // Where the widget stands on the screen, in screen pixels (origin bottom-left): screen
    // canvases directly, world-space ones (the reward coins over the stalls) through the event
    // system's camera. Nothing when it cannot be placed.
    static std::optional<engine::Rect> ScreenRectOf(const engine::GameObject& widget);

private:
    struct Entry {
        engine::Ref<engine::GameObject> object;
        double searchedAt = -1e9;
    };
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace sim
