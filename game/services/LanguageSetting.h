#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

// The settings panel's choice of language and culture: English (en-US) or German (de-DE),
// which decides how every amount, percentage and date is written. Until the player chooses,
// a window or browser run follows the device's locale (LC_ALL, LC_TIME, LANG, as a phone does);
// the choice is kept in the stored preferences and wins over the device from then on.
//
// Sits on the always-awake services object beside the notation setting; `caption` is the
// panel's "LanguageToggle" caption ("ENGLISH  12.3K", "DEUTSCH  12,3K").
class LanguageSetting : public engine::Component {
public:
    static constexpr const char* kPreferenceKey = "KEY_LANGUAGE";
    static constexpr const char* kCultures[] = {"en-US", "de-DE"};
    // Set by the host before the scene loads: follow the device's locale while no choice is
    // stored (the window and the browser do; the headless game keeps en-US).
    static inline bool followDevice = false;

    engine::Ref<engine::Text> caption;

    void Awake() override;
    void OnToggle();
    void Choose(std::string_view culture);
    // The caption of a culture: its language's name and a sample amount written in it.
    static std::string CaptionOf(std::string_view culture);
};

}  // namespace game
