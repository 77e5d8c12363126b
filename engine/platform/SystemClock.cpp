#include "engine/platform/SystemClock.h"

#include <chrono>
#include <ctime>

namespace engine {

DateTime SystemClock::Now() const {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    // localtime_r applies the zone and daylight saving rules of the device (TZ, /etc/localtime).
    if (!localtime_r(&seconds, &local)) return DateTime();
    const auto micros = duration_cast<microseconds>(now.time_since_epoch()).count() % 1'000'000;
    const DateTime whole(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                         // A leap second (tm_sec 60) is folded into the last second of the minute.
                         local.tm_sec > 59 ? 59 : local.tm_sec);
    return whole.AddTicks((micros < 0 ? micros + 1'000'000 : micros) * 10);
}

}  // namespace engine
