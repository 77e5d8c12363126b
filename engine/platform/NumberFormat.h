#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "engine/platform/Locale.h"

namespace engine {

// One value handed to NumberFormat::Composite: a number or a text.
class FormatArgument {
public:
    enum class Kind { Integer, Float, Double, Text };

    FormatArgument(int value) : kind_(Kind::Integer), integer_(value) {}
    FormatArgument(long value) : kind_(Kind::Integer), integer_(value) {}
    FormatArgument(long long value) : kind_(Kind::Integer), integer_(value) {}
    FormatArgument(float value) : kind_(Kind::Float), real_(value) {}
    FormatArgument(double value) : kind_(Kind::Double), real_(value) {}
    // The text must outlive the call (a literal or a string of the calling expression).
    FormatArgument(const char* text) : kind_(Kind::Text), text_(text ? text : "") {}
    FormatArgument(std::string_view text) : kind_(Kind::Text), text_(text) {}
    FormatArgument(const std::string& text) : kind_(Kind::Text), text_(text) {}

    Kind kind() const { return kind_; }
    long long integer() const { return integer_; }
    double real() const { return real_; }
    std::string_view text() const { return text_; }

private:
    Kind kind_;
    long long integer_ = 0;
    double real_ = 0;
    std::string_view text_;
};

// Number texts in a culture's conventions, with the format strings the game uses:
//   ""/"G"/"G<k>"  general: up to 15 significant digits (7 for float, k when given), scientific
//                  notation from 1E+15 and below 1E-04 ("1E+15", "1E-05")
//   "R"            shortest text that reads back to the same double
//   "N<k>"         grouped digits and k decimals (2 when k is missing): "N0" 1234567 -> "1,234,567"
//   "F<k>"         k decimals, no groups
//   "C<k>"         money: "N<k>" placed in the culture's currency pattern: "C0" -> "$1,235"
//   "D<k>"         integer with at least k digits: "D2" 5 -> "05", -5 -> "-05"
//   custom         '0' (digit always shown), '#' (digit shown when significant), '.', ','
//                  (grouping) and literal text around them: "0.#" 2.25 -> "2.3", 2.0 -> "2"
// Rounding is half away from zero. Doubles under custom patterns are first rounded to 15
// significant digits (float to 7), so 1.15 under "0.#" gives "1.2" although its binary value is
// a little below 1.15. NaN and infinities give the culture's symbols. A result whose shown digits
// are all zero carries no minus sign ("0", never "-0"). An unknown format logs a warning and
// gives the general text; nothing here throws.
class NumberFormat {
public:
    static std::string Format(double value, std::string_view format,
                              const CultureInfo& culture = Locale::Current());
    static std::string Format(float value, std::string_view format,
                              const CultureInfo& culture = Locale::Current());
    static std::string Format(long long value, std::string_view format,
                              const CultureInfo& culture = Locale::Current());
    static std::string Format(long value, std::string_view format,
                              const CultureInfo& culture = Locale::Current()) {
        return Format(static_cast<long long>(value), format, culture);
    }
    static std::string Format(int value, std::string_view format,
                              const CultureInfo& culture = Locale::Current()) {
        return Format(static_cast<long long>(value), format, culture);
    }

    // A composite pattern: "{index[,width][:format]}" items replaced by the formatted arguments,
    // "{{" and "}}" for literal braces: Composite("{0:D2}:{1:D2}", {1, 5}) -> "01:05",
    // Composite("{0} FPS", {60}) -> "60 FPS". A positive width pads on the left, a negative one
    // on the right (at most 999). A malformed item or a missing argument logs a warning and is copied as
    // text.
    static std::string Composite(std::string_view pattern, std::initializer_list<FormatArgument> arguments,
                                 const CultureInfo& culture = Locale::Current());
    static std::string Composite(std::string_view pattern, std::span<const FormatArgument> arguments,
                                 const CultureInfo& culture = Locale::Current());
};

}  // namespace engine
