/*
 * Routes time queries through one process-wide pointer, which starts at a static system clock and
 * owns nothing, so an installed source must stay alive until another one replaces it.
 */
#include "engine/platform/LocalClock.h"

#include "engine/platform/SystemClock.h"

namespace engine {
namespace {

SystemClock& DeviceClock() {
    static SystemClock clock;
    return clock;
}

ClockSource*& Installed() {
    static ClockSource* source = &DeviceClock();
    return source;
}

}  // namespace

DateTime LocalClock::Now() {
    return Installed()->Now();
}

ClockSource* LocalClock::SetSource(ClockSource* source) {
    ClockSource* previous = Installed();
    Installed() = source ? source : &DeviceClock();
    return previous;
}

ClockSource& LocalClock::Source() {
    return *Installed();
}

}  // namespace engine
