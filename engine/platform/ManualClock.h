#pragma once

#include "engine/platform/ClockSource.h"
#include "engine/platform/DateTime.h"

namespace engine {

// A clock that only moves when told. While alive it is LocalClock's source; when destroyed it
// puts back the source it replaced, so clocks nest (destroy them in reverse order).
class ManualClock final : public ClockSource {
public:
    // Starts at `start`; the default is 2024-01-01 12:00:00, an arbitrary fixed day.
    explicit ManualClock(DateTime start = DateTime(2024, 1, 1, 12, 0, 0));
    ~ManualClock() override;
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    DateTime Now() const override { return now_; }
    void Set(DateTime now) { now_ = now; }
    // Moves the clock by `seconds` (negative moves it back, as a user changing the device clock does).
    void Advance(double seconds) { now_ = now_.AddSeconds(seconds); }
    void Advance(TimeSpan span) { now_ = now_ + span; }

private:
    DateTime now_;
    ClockSource* previous_ = nullptr;
};

}  // namespace engine
