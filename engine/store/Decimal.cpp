/*
 * Turns price text and doubles into whole ten-thousandths held in a 64-bit integer, and turns them
 * back into text. Both ways in refuse amounts beyond the same bound before they scale, so the
 * multiplication cannot overflow.
 */
#include "engine/store/Decimal.h"

#include <cmath>
#include <cstdlib>

namespace engine {

namespace {
// Whole amounts up to this keep every product of the scale inside 64 bits with room to spare.
constexpr std::int64_t kMaxWhole = 100'000'000'000'000LL;
}  // namespace

std::optional<Decimal> Decimal::Parse(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    std::int64_t whole = 0;
    std::size_t wholeDigits = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++wholeDigits) {
        whole = whole * 10 + (text[i] - '0');
        // Checked after each digit, so a long run of digits is refused before whole itself can
        // overflow.
        if (whole > kMaxWhole) return std::nullopt;
    }
    std::int64_t fraction = 0;
    std::size_t fractionDigits = 0;
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++fractionDigits) {
            // A fifth decimal is refused even when it is zero: "1.50000" gives no value.
            if (fractionDigits == 4) return std::nullopt;
            fraction = fraction * 10 + (text[i] - '0');
        }
    }
    // Refuses leftover characters and text without a digit, such as "-" or "."; ".5" and "5." both
    // pass.
    if (i != text.size() || wholeDigits + fractionDigits == 0) return std::nullopt;
    // Pads to four decimals: "0.5" leaves fraction 5 with one digit, and three rounds make it
    // 5000.
    for (std::size_t d = fractionDigits; d < 4; ++d) fraction *= 10;
    const std::int64_t units = whole * kScale + fraction;
    return FromUnits(negative ? -units : units);
}

std::optional<Decimal> Decimal::FromDouble(double value) {
    if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(kMaxWhole)) return std::nullopt;
    return FromUnits(std::llround(value * static_cast<double>(kScale)));
}

std::string Decimal::ToString() const {
    const std::int64_t magnitude = units_ < 0 ? -units_ : units_;
    std::string text;
    if (units_ < 0) text += '-';
    text += std::to_string(magnitude / kScale);
    const std::int64_t fraction = magnitude % kScale;
    if (fraction == 0) return text;
    std::string digits = std::to_string(fraction);
    // Restores leading zeros: 500 units give "500", then "0500", trimmed to "05" and printed as
    // "0.05".
    digits.insert(0, 4 - digits.size(), '0');
    while (digits.back() == '0') digits.pop_back();
    text += '.';
    text += digits;
    return text;
}

}  // namespace engine
