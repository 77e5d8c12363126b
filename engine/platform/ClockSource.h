#pragma once

#include "engine/platform/DateTime.h"

namespace engine {

// Where LocalClock reads the time: the device (SystemClock) or a clock that tests and the
// headless simulator move by hand (ManualClock).
class ClockSource {
public:
    virtual ~ClockSource();
    virtual DateTime Now() const = 0;
};

}  // namespace engine
