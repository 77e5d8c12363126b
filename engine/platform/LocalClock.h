#pragma once

#include "engine/platform/ClockSource.h"
#include "engine/platform/DateTime.h"

namespace engine {

// The device's local time as the game sees it. Reads the system clock unless another source
// is installed; ManualClock installs itself while it lives, so tests and the simulator decide
// what "now" is.
class LocalClock {
public:
    static DateTime Now();
    // Installs `source` (not owned; nullptr restores the system clock) and returns the one it replaces.
    static ClockSource* SetSource(ClockSource* source);
    // The installed source; never null.
    static ClockSource& Source();
};

}  // namespace engine
