/*
 * Switches the engine's current culture, stores the player's choice and has the amounts on screen
 * rewritten. Waking restores the stored culture, and a toggle picks the next one and goes through
 * Choose. The current culture is shared state, which CaptionOf changes for a moment to format its
 * sample.
 */
#include "game/services/LanguageSetting.h"

#include <iterator>

#include "engine/platform/Locale.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Text.h"
#include "game/economy/IdleNumber.h"
#include "game/services/NotationSetting.h"

namespace game {

void LanguageSetting::Awake() {
    const std::string stored =
        engine::Preferences::IsOpen() ? engine::Preferences::GetString(kPreferenceKey, "") : std::string();
    if (stored.empty() || !engine::Locale::SetCurrent(stored)) {
        if (followDevice) engine::Locale::SetCurrentFromEnvironment();
    }
    if (caption) caption->text = CaptionOf(engine::Locale::Current().name);
}

void LanguageSetting::OnToggle() {
    const std::string current = engine::Locale::Current().name;
    // A current culture outside the list leads to the first entry. From de-DE, index 1, the step
    // wraps: (1 + 1) % 2 = 0, en-US.
    std::string_view next = kCultures[0];
    for (std::size_t i = 0; i < std::size(kCultures); ++i)
        if (current == kCultures[i]) next = kCultures[(i + 1) % std::size(kCultures)];
    Choose(next);
}

void LanguageSetting::Choose(std::string_view culture) {
    // A refused culture returns before the stored choice, the caption or the amounts are touched.
    if (!engine::Locale::SetCurrent(culture)) return;
    if (engine::Preferences::IsOpen()) engine::Preferences::SetString(kPreferenceKey, culture);
    if (caption) caption->text = CaptionOf(culture);
    NotationSetting::RefreshShownAmounts();
}

std::string LanguageSetting::CaptionOf(std::string_view culture) {
    const engine::CultureInfo shown = engine::Locale::Current();
    if (!engine::Locale::SetCurrent(culture)) return std::string(culture);
    IdleNumber sample(12345, 0);
    const std::string name = engine::Locale::Current().name == "de-DE" ? "DEUTSCH" : "ENGLISH";
    std::string text = name + "  " + sample.ToString();
    // Restores the culture found on entry, so building a caption does not switch the language.
    engine::Locale::SetCurrent(shown);
    return text;
}

}  // namespace game
