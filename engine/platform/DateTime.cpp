/*
 * Converts between calendar fields and a single count of ticks, which is all a DateTime stores.
 * TicksOf() builds the count through DaysFromCivil(), and the date getters go back through
 * CivilFromDays(). The two conversions must stay exact inverses, including their shared offset of
 * 306 days. Constructors and arithmetic keep the count within 0 to kMaxTicks, and the conversions
 * rely on that range.
 */
#include "engine/platform/DateTime.h"

#include <algorithm>

namespace engine {
namespace {

constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

// Days from 0001-01-01 to year-month-day (Howard Hinnant's civil-days algorithm, shifted).
int64_t DaysFromCivil(int year, int month, int day) {
    // Years start in March here, so January and February belong to the year before and a leap day
    // comes last, where it shifts no other month.
    const int64_t y = year - (month <= 2 ? 1 : 0);
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yearOfEra = y - era * 400;
    // Months count from March = 0. For 0001-01-01 the index is 10, and (153 * 10 + 2) / 5 gives
    // day 306.
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // era * 146097 + dayOfEra counts from 0000-03-01; 0001-01-01 is day 306 of that count.
    return era * 146097 + dayOfEra - 306;
}

struct Civil {
    int year, month, day;
};

Civil CivilFromDays(int64_t days) {
    const int64_t z = days + 306;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t dayOfEra = z - era * 146097;
    // Removes the leap days before dividing by 365. The last day of an era, 146096, becomes 146096
    // - 100 + 4 - 1 = 145999, hence year 399; without the last term it would be 400.
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t mp = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February return to the civil year that DaysFromCivil() took them from.
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

int64_t TicksOf(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    return DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
           minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
           millisecond * TimeSpan::TicksPerMillisecond;
}

}  // namespace

bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    year = std::clamp(year, 1, 9999);
    month = std::clamp(month, 1, 12);
    // Year and month must be clamped first, because they determine the last valid day.
    day = std::clamp(day, 1, DaysInMonth(year, month));
    ticks_ = TicksOf(year, month, day, std::clamp(hour, 0, 23), std::clamp(minute, 0, 59),
                     std::clamp(second, 0, 59), std::clamp(millisecond, 0, 999));
}

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        return std::nullopt;
    // Every field has been checked, so the tick constructor can be used without clamping.
    return DateTime(TicksOf(year, month, day, hour, minute, second, millisecond));
}

DateTime DateTime::FromTicks(int64_t ticks) {
    return DateTime(std::clamp<int64_t>(ticks, 0, kMaxTicks));
}

DateTime DateTime::MaxValue() {
    return DateTime(kMaxTicks);
}

int DateTime::Year() const {
    return CivilFromDays(ticks_ / TimeSpan::TicksPerDay).year;
}
int DateTime::Month() const {
    return CivilFromDays(ticks_ / TimeSpan::TicksPerDay).month;
}
int DateTime::Day() const {
    return CivilFromDays(ticks_ / TimeSpan::TicksPerDay).day;
}

DateTime DateTime::AddSeconds(double seconds) const {
    return *this + TimeSpan::FromSeconds(seconds);
}

DateTime DateTime::AddTicks(int64_t ticks) const {
    // Both operands stay far from int64 overflow only when ticks is within the range's width.
    if (ticks > kMaxTicks) return MaxValue();
    if (ticks < -kMaxTicks) return MinValue();
    // The sum lies between -kMaxTicks and 2 * kMaxTicks, about 6.3e18, which fits in int64_t;
    // FromTicks() then clamps it.
    return FromTicks(ticks_ + ticks);
}

DateTime DateTime::operator-(TimeSpan span) const {
    // INT64_MIN has no positive counterpart, so negating it would overflow. Subtracting so large a
    // negative span moves past the end of the range anyway.
    if (span.Ticks() == INT64_MIN) return MaxValue();
    return AddTicks(-span.Ticks());
}

}  // namespace engine
