/*
 * Counts an interval down in unscaled frame time, one step per call.
 */
#include "game/hud/RefreshTimer.h"

#include "engine/core/Time.h"

namespace game {

bool RefreshTimer::Due() {
    left_ -= engine::Time::unscaledDeltaTime();
    if (left_ > 0.0f) return false;
    // Any overshoot is dropped, so one long frame reports a single due.
    left_ = seconds_;
    return true;
}

}  // namespace game
