/*
 * Keeps an on/off flag in the preferences and turns it into the engine's frame-rate cap, with both
 * paths through Set ending in Apply.
 */
#include "game/services/BatterySaver.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Preferences.h"

namespace game {

bool BatterySaver::IsOn() { return engine::Preferences::GetInt(kPreferenceKey, 0) == 1; }

void BatterySaver::Set(bool on) {
    // A missing key reads as off, so without the HasKey test a first explicit off would never be
    // stored.
    if (on == IsOn() && engine::Preferences::HasKey(kPreferenceKey)) {
        Apply();
        return;
    }
    engine::Preferences::SetInt(kPreferenceKey, on ? 1 : 0);  // written through at once
    engine::Log::Info(on ? "Battery saver on" : "Battery saver off");
    Apply();
}

void BatterySaver::Apply() { engine::Time::SetFrameRateCap(IsOn() ? kFrameRate : -1); }

}  // namespace game
