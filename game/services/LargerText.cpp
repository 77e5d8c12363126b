/*
 * Keeps an on/off flag in the preferences and sets the engine's text scale from it, 1.0 when off.
 */
#include "game/services/LargerText.h"

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/TextFitter.h"

namespace game {

// Closed preferences read as off, so Apply can run before they are open and then sets 1.0.
bool LargerText::IsOn() {
    return engine::Preferences::IsOpen() && engine::Preferences::GetInt(kPreferenceKey, 0) == 1;
}

void LargerText::Set(bool on) {
    if (on != IsOn() && engine::Preferences::IsOpen()) {
        engine::Preferences::SetInt(kPreferenceKey, on ? 1 : 0);  // written through at once
        engine::Log::Info(on ? "Larger text on" : "Larger text off");
    }
    Apply();
}

void LargerText::Apply() {
    engine::TextFitter::SetTextScale(IsOn() ? engine::TextFitter::kLargerTextScale : 1.0f);
}

}  // namespace game
