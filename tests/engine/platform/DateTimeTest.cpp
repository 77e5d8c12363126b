/*
 * Checks dates, time spans and the local clock against values worked out by hand. A date is built
 * from calendar fields or reached by arithmetic, and it counts 100-nanosecond ticks from the start
 * of year 1; subtracting two dates gives a span, and adding a span gives a date again. The clock
 * tests work on process-wide state: a ManualClock stands in for the device clock while the object
 * lives, so the tests hold it in nested scopes and check what is current after each scope ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

#include "engine/platform/DateTime.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/ManualClock.h"
#include "engine/platform/TimeSpan.h"

using engine::DateTime;
using engine::LocalClock;
using engine::ManualClock;
using engine::TimeSpan;

namespace {

// Tick counts shared with other platforms' date types: 1970-01-01 is 621355968000000000.
TEST(DateTime, FieldsAndTicksAgreeAcrossTheCalendar) {
    // The two dates are 719,162 days apart; times 86,400 seconds and 10,000,000 ticks a second,
    // that gives this count.
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621355968000000000);
    EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59).Ticks(), 3155378975990000000);

    // Walk day by day through leap and common years, including the century rules.
    DateTime day(1899, 12, 25);
    int year = 1899, month = 12, date = 25;
    // 73,200 days run from 25 December 1899 to 24 May 2100, so the walk passes February of 1900,
    // 2000 and 2100: two century years without a leap day and one with it.
    for (int i = 0; i < 200 * 366; ++i) {
        ASSERT_EQ(day.Year(), year);
        ASSERT_EQ(day.Month(), month);
        ASSERT_EQ(day.Day(), date);
        day = day.AddSeconds(86400);
        // The expected date is a plain counter that takes month lengths from DaysInMonth, so the
        // loop checks that function and the tick arithmetic against each other.
        if (++date > DateTime::DaysInMonth(year, month)) {
            date = 1;
            if (++month > 12) month = 1, ++year;
        }
    }
    // Fixed lengths are needed as well, since a mistake shared by DaysInMonth and the tick
    // conversion would pass the walk unseen.
    EXPECT_EQ(DateTime::DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2000, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
}

TEST(DateTime, CheckedAndClampedConstruction) {
    EXPECT_FALSE(DateTime::FromParts(2023, 2, 29).has_value());
    EXPECT_FALSE(DateTime::FromParts(2024, 13, 1).has_value());
    EXPECT_FALSE(DateTime::FromParts(2024, 1, 1, 24, 0, 0).has_value());
    EXPECT_FALSE(DateTime::FromParts(0, 1, 1).has_value());
    // ASSERT leaves the test when the optional is empty, so the next line can dereference it.
    ASSERT_TRUE(DateTime::FromParts(2024, 2, 29, 23, 59, 59).has_value());
    EXPECT_EQ(*DateTime::FromParts(2024, 2, 29, 23, 59, 59), DateTime(2024, 2, 29, 23, 59, 59));

    // Each field is clamped by itself and nothing carries over: day 31 becomes 28, the last of
    // February 2023, hour 25 becomes 23, and 61 becomes 59.
    const DateTime clamped(2023, 2, 31, 25, 61, 61);
    EXPECT_EQ(clamped, DateTime(2023, 2, 28, 23, 59, 59));
    // Arithmetic stops at the ends of the range instead of wrapping around.
    EXPECT_EQ(DateTime::MaxValue().AddSeconds(1e12), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MinValue().AddSeconds(-1), DateTime::MinValue());
}

TEST(DateTime, ArithmeticGivesSpansWithParts) {
    const DateTime start(2024, 12, 31, 23, 58, 55);
    // 125.5 seconds are 2 minutes 5.5 seconds, so 23:58:55 becomes 00:01:00.5 and the carry runs
    // through day, month and year.
    const DateTime later = start.AddSeconds(125.5);
    EXPECT_EQ(later.Year(), 2025);
    EXPECT_EQ(later.Month(), 1);
    EXPECT_EQ(later.Day(), 1);
    EXPECT_EQ(later.Minute(), 1);
    EXPECT_EQ(later.Second(), 0);
    EXPECT_EQ(later.Millisecond(), 500);

    const TimeSpan span = later - start;
    EXPECT_DOUBLE_EQ(span.TotalSeconds(), 125.5);
    EXPECT_DOUBLE_EQ(span.TotalMinutes(), 125.5 / 60);
    // Minutes, Seconds and Milliseconds are the parts left after the larger units are taken out,
    // unlike the totals above.
    EXPECT_EQ(span.Minutes(), 2);
    EXPECT_EQ(span.Seconds(), 5);
    EXPECT_EQ(span.Milliseconds(), 500);

    // A clock set back gives a negative span whose parts carry the sign.
    const TimeSpan back = start - later;
    EXPECT_DOUBLE_EQ(back.TotalSeconds(), -125.5);
    EXPECT_EQ(back.Minutes(), -2);
    EXPECT_EQ(back.Seconds(), -5);
    EXPECT_LT(later - start, TimeSpan::FromHours(1));
    EXPECT_EQ(start + TimeSpan::FromMinutes(2) - TimeSpan::FromMinutes(2), start);
}

// Days and the seven-digit fraction appear just when they are not zero, and one minus sign stands
// in front of the whole text. For example, 93784 seconds are 86400 + 2 * 3600 + 3 * 60 + 4, hence
// "1.02:03:04".
TEST(TimeSpan, ConstantText) {
    struct Case {
        TimeSpan span;
        const char* text;
    } cases[] = {
        {TimeSpan::Zero(), "00:00:00"},
        {TimeSpan::FromSeconds(300), "00:05:00"},
        {TimeSpan::FromSeconds(3 * 3600 + 62.25), "03:01:02.2500000"},
        {TimeSpan::FromSeconds(-1.5), "-00:00:01.5000000"},
        {TimeSpan::FromSeconds(93784), "1.02:03:04"},
        {TimeSpan::FromTicks(1), "00:00:00.0000001"},
        {TimeSpan::MinValue(), "-10675199.02:48:05.4775808"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.span.ToString(), c.text);
}

TEST(TimeSpan, FromSecondsRoundsAndSaturates) {
    EXPECT_EQ(TimeSpan::FromSeconds(0.1).Ticks(), 1'000'000);
    EXPECT_EQ(TimeSpan::FromSeconds(std::nan("")), TimeSpan::Zero());
    EXPECT_EQ(TimeSpan::FromSeconds(1e300), TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan::FromSeconds(-1e300), TimeSpan::MinValue());
    EXPECT_EQ(TimeSpan::MaxValue() + TimeSpan::FromSeconds(1), TimeSpan::MaxValue());
    // The smallest 64-bit count has no positive counterpart, so its negation stops at the maximum,
    // one tick short.
    EXPECT_EQ(-TimeSpan::MinValue(), TimeSpan::MaxValue());
}

TEST(LocalClock, ManualClocksNestAndRestoreTheDeviceClock) {
    // The address is kept, so that the last check can tell that the very same source is back, not
    // just one with a similar time.
    const engine::ClockSource* device = &LocalClock::Source();
    {
        ManualClock outer(DateTime(2024, 1, 1, 12, 0, 0));
        EXPECT_EQ(LocalClock::Now(), DateTime(2024, 1, 1, 12, 0, 0));
        // 250 seconds are 4 minutes 10 seconds.
        outer.Advance(250);
        EXPECT_EQ(LocalClock::Now(), DateTime(2024, 1, 1, 12, 4, 10));
        {
            ManualClock inner(DateTime(2030, 6, 1));
            EXPECT_EQ(LocalClock::Now().Year(), 2030);
            inner.Advance(-86400);
            EXPECT_EQ(LocalClock::Now(), DateTime(2030, 5, 31));
        }
        // The outer clock returns with the time it had been advanced to, not its starting time.
        EXPECT_EQ(LocalClock::Now(), DateTime(2024, 1, 1, 12, 4, 10));
        outer.Set(DateTime(2025, 7, 4, 8, 30, 0));
        EXPECT_EQ(LocalClock::Now(), DateTime(2025, 7, 4, 8, 30, 0));
    }
    EXPECT_EQ(&LocalClock::Source(), device);
}

TEST(LocalClock, DeviceClockMatchesTheSystemLocalTime) {
    // Compare to the C library's local time, seconds apart at most.
    const std::time_t before = std::time(nullptr);
    // Read after `before`, which has whole seconds, so the difference cannot be negative unless
    // the system clock is set back in between.
    const DateTime now = LocalClock::Now();
    std::tm local{};
    localtime_r(&before, &local);
    // std::tm counts years from 1900 and months from 0.
    const DateTime expected(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                            local.tm_min, local.tm_sec);
    const double apart = (now - expected).TotalSeconds();
    EXPECT_GE(apart, 0);
    EXPECT_LT(apart, 5);
}

}  // namespace
