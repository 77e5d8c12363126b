/*
 * Keeps the guide's progress as integers in the stored preferences, one key per step plus one
 * switch for the tips. Setters compare with the getters first, so an unchanged value is neither
 * written nor logged.
 */
#include "game/progression/GuideProgress.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"

namespace game {

std::string_view GuideProgress::KeyOf(Step step) { return kStepKeys[static_cast<std::size_t>(step)]; }

bool GuideProgress::Shown(Step step) {
    // Without stored preferences nothing can be remembered: the guide keeps quiet.
    return !engine::Preferences::IsOpen() || engine::Preferences::GetInt(KeyOf(step), 0) == 1;
}

void GuideProgress::MarkShown(Step step) {
    if (!engine::Preferences::IsOpen() || Shown(step)) return;
    engine::Preferences::SetInt(KeyOf(step), 1);  // written through at once
    engine::Log::Info("Guide: " + std::string(KeyOf(step)) + " shown");
}

// The key records "off", so a player who never touched the switch reads the default 0 and has tips
// on.
bool GuideProgress::TipsOn() {
    return !engine::Preferences::IsOpen() || engine::Preferences::GetInt(kTipsOffKey, 0) != 1;
}

void GuideProgress::SetTipsOn(bool on) {
    if (!engine::Preferences::IsOpen() || on == TipsOn()) return;
    engine::Preferences::SetInt(kTipsOffKey, on ? 0 : 1);
    engine::Log::Info(on ? "Guide tips on" : "Guide tips off");
}

}  // namespace game
