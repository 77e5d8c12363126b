#pragma once

namespace game {

// The battery saver setting: when on, the window and the page run no more than kFrameRate
// frames a second (the engine's frame-rate cap). Kept in the preferences; applied when the game
// starts and whenever it changes.
class BatterySaver {
public:
    static constexpr const char* kPreferenceKey = "BatterySaver";
    static constexpr int kFrameRate = 30;

    static bool IsOn();
    // Stores the setting and applies it.
    static void Set(bool on);
    // Applies the stored setting (at start).
    static void Apply();
};

}  // namespace game
