#pragma once

#include <compare>
#include <cstdint>
#include <optional>

#include "engine/platform/TimeSpan.h"

namespace engine {

// A date and time of the device's local clock, as a count of 100-nanosecond ticks since
// 0001-01-01 00:00:00 in the proleptic Gregorian calendar. It carries no time zone: the game
// only stores, compares and subtracts local times. The range is the years 1 to 9999; results of
// arithmetic are clamped to it rather than wrapping.
class DateTime {
public:
    // 0001-01-01 00:00:00.
    constexpr DateTime() = default;
    // Fields out of range are clamped into it (month 13 -> 12, 31 February -> 28/29, ...);
    // use FromParts where a bad value must be noticed.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);

    // nullopt unless every field is a valid part of a date and time.
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0, int millisecond = 0);
    static DateTime FromTicks(int64_t ticks);  // clamped to the range
    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue();

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);  // 0 for a month outside 1..12

    constexpr int64_t Ticks() const { return ticks_; }
    int Year() const;
    int Month() const;  // 1..12
    int Day() const;    // 1..31
    int Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }
    // Midnight of the same day.
    DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay); }

    // Rounded to the nearest tick.
    DateTime AddSeconds(double seconds) const;
    DateTime AddTicks(int64_t ticks) const;
    DateTime operator+(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime operator-(TimeSpan span) const;
    TimeSpan operator-(DateTime other) const { return TimeSpan::FromTicks(ticks_ - other.ticks_); }

    constexpr auto operator<=>(const DateTime&) const = default;

private:
    explicit constexpr DateTime(int64_t ticks) : ticks_(ticks) {}
    int64_t ticks_ = 0;
};

}  // namespace engine
