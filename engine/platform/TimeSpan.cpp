/*
 * Turns fractional seconds, minutes and hours into whole ticks, adds, subtracts and negates them,
 * and prints the result. Values that would leave the int64 range stop at MinValue or MaxValue
 * instead of wrapping. The three From functions differ only in the scale they pass to FromScaled.
 */
#include "engine/platform/TimeSpan.h"

#include <cmath>
#include <cstdio>

namespace engine {
namespace {

TimeSpan FromScaled(double value, double ticksPerUnit) {
    // NaN has to go first: it fails both range comparisons below, and casting it to an integer is
    // undefined.
    if (std::isnan(value)) return TimeSpan::Zero();
    const double ticks = std::round(value * ticksPerUnit);
    // 2^63 is exactly representable; anything at or beyond it does not fit in int64.
    if (ticks >= 9223372036854775808.0) return TimeSpan::MaxValue();
    if (ticks <= -9223372036854775808.0) return TimeSpan::MinValue();
    return TimeSpan::FromTicks(static_cast<int64_t>(ticks));
}

}  // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) {
    return FromScaled(seconds, TicksPerSecond);
}
TimeSpan TimeSpan::FromMinutes(double minutes) {
    return FromScaled(minutes, TicksPerMinute);
}
TimeSpan TimeSpan::FromHours(double hours) {
    return FromScaled(hours, TicksPerHour);
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    int64_t sum = 0;
    // A sum overflows only when both operands have the same sign, so the sign of other tells which
    // end was passed: MaxValue plus one tick stays MaxValue.
    if (__builtin_add_overflow(ticks_, other.ticks_, &sum)) return other.ticks_ > 0 ? MaxValue() : MinValue();
    return TimeSpan(sum);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    int64_t difference = 0;
    // Subtracting a negative span can only overflow upwards and a positive one only downwards,
    // hence the test opposite to operator+.
    if (__builtin_sub_overflow(ticks_, other.ticks_, &difference))
        return other.ticks_ < 0 ? MaxValue() : MinValue();
    return TimeSpan(difference);
}

TimeSpan TimeSpan::operator-() const {
    // INT64_MIN has no positive counterpart in int64, so its negation is MaxValue, one tick short.
    return ticks_ == INT64_MIN ? MaxValue() : TimeSpan(-ticks_);
}

std::string TimeSpan::ToString() const {
    // Work on the magnitude as unsigned so the most negative span has no overflow.
    const bool negative = ticks_ < 0;
    // The cast comes before the negation, which then wraps modulo 2^64 and turns INT64_MIN into
    // 2^63.
    uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(ticks_) : static_cast<uint64_t>(ticks_);
    const uint64_t days = magnitude / TicksPerDay;
    magnitude %= TicksPerDay;
    const unsigned hours = static_cast<unsigned>(magnitude / TicksPerHour);
    magnitude %= TicksPerHour;
    const unsigned minutes = static_cast<unsigned>(magnitude / TicksPerMinute);
    magnitude %= TicksPerMinute;
    const unsigned seconds = static_cast<unsigned>(magnitude / TicksPerSecond);
    const unsigned fraction = static_cast<unsigned>(magnitude % TicksPerSecond);

    char buffer[64];
    int length = 0;
    if (negative) buffer[length++] = '-';
    if (days > 0)
        length += std::snprintf(buffer + length, sizeof buffer - length, "%llu.",
                                static_cast<unsigned long long>(days));
    length +=
        std::snprintf(buffer + length, sizeof buffer - length, "%02u:%02u:%02u", hours, minutes, seconds);
    // Padding to seven digits keeps the place value: 5,000,000 leftover ticks print as ".5000000",
    // a single tick as ".0000001".
    if (fraction > 0) std::snprintf(buffer + length, sizeof buffer - length, ".%07u", fraction);
    return buffer;
}

}  // namespace engine
