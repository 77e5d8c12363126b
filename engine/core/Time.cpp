/*
 * Changes the speed of game time, refusing values that would run it backwards or spoil it.
 */
#include "engine/core/Time.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

void Time::SetTimeScale(float scale) {
    // NaN < 0 is false, so the isfinite test is what catches NaN.
    if (!std::isfinite(scale) || scale < 0.0f) {
        Log::Warning("Time scale must be a finite value of 0 or more; kept the current one");
        return;
    }
    state_.timeScale = scale;
}

}  // namespace engine
