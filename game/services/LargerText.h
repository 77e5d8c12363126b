#pragma once

namespace game {

// The larger-text setting: when on, every text of the game is drawn 1.25 times its size (the
// engine's text scale), and still fits its box. Kept in the preferences; applied when the game
// starts and whenever it changes.
class LargerText {
public:
    static constexpr const char* kPreferenceKey = "KEY_LARGER_TEXT";

    static bool IsOn();
    // Stores the setting and applies it.
    static void Set(bool on);
    // Applies the stored setting (at start).
    static void Apply();
};

}  // namespace game
