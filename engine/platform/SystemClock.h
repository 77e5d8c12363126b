#pragma once

#include "engine/platform/ClockSource.h"

namespace engine {

// The device's wall clock in its local time zone, to the microsecond.
class SystemClock final : public ClockSource {
public:
    DateTime Now() const override;
};

}  // namespace engine
