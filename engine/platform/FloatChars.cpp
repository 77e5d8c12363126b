/*
 * Turns floating-point numbers into text and back, either through the standard library's charconv
 * functions or through printf and strtod. The portable half is compiled in both cases; a
 * feature-test macro decides which one the public functions call. Its shortest form is found by
 * search: print with a growing number of digits, read the result back, and stop at the first
 * decimal that gives the same value. That decimal is held as a sign, digits and an exponent, from
 * which the fixed and scientific texts are both built.
 */
#include "engine/platform/FloatChars.h"

#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>

namespace engine {

namespace {

// A decimal d0.d1d2… × 10^exponent with its significant digits as characters.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// Writes all of the text or nothing, and adds no terminating zero: the returned pointer is the
// only mark of where the text ends.
char* Copy(char* first, char* last, const std::string& text) {
    if (static_cast<std::size_t>(last - first) < text.size()) return nullptr;
    std::memcpy(first, text.data(), text.size());
    return first + text.size();
}

// Runs snprintf twice, first without a buffer to learn the length, because a fixed text of a large
// double can exceed 300 characters. `format` must take a precision and a double, in that order.
std::string Printed(const char* format, int precision, double value) {
    const int size = std::snprintf(nullptr, 0, format, precision, value);
    if (size <= 0) return {};
    // One extra character makes room for the terminating zero that snprintf writes; the resize
    // below drops it again.
    std::string text(static_cast<std::size_t>(size) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, precision, value);
    text.resize(static_cast<std::size_t>(size));
    return text;
}

// Reads printf's "-d.ddde+XX".
Decimal FromScientific(const std::string& text) {
    Decimal d;
    std::size_t i = 0;
    if (text[i] == '-') {
        d.negative = true;
        ++i;
    }
    for (; i < text.size() && text[i] != 'e'; ++i)
        if (text[i] != '.') d.digits += text[i];
    d.exponent = std::atoi(text.c_str() + i + 1);
    return d;
}

// Expects at least one digit. Digits "125" with exponent -3 give "1.25e-03".
std::string ScientificText(const Decimal& d) {
    std::string text = d.negative ? "-" : "";
    text += d.digits[0];
    if (d.digits.size() > 1) {
        text += '.';
        text.append(d.digits, 1, std::string::npos);
    }
    const int magnitude = std::abs(d.exponent);
    text += d.exponent < 0 ? "e-" : "e+";
    // The exponent has at least two digits, as printf and to_chars write it: 5 becomes "05", while
    // 100 stays as it is.
    if (magnitude < 10) text += '0';
    text += std::to_string(magnitude);
    return text;
}

// Whole numbers are written with their exact digits rather than the shortest ones and zeros, as
// the standard library does: the text has as many characters either way.
std::string FixedText(const Decimal& d, double value) {
    std::string text = d.negative ? "-" : "";
    const int count = static_cast<int>(d.digits.size());
    // Below one, the zeros after the point number one less than the exponent's size: digits "125"
    // with exponent -3 give "0." then "00" then "125", so 0.00125.
    if (d.exponent < 0) {
        text += "0.";
        text.append(static_cast<std::size_t>(-d.exponent - 1), '0');
        text += d.digits;
    } else if (count <= d.exponent + 1) {
        return Printed("%.*f", 0, value);
    } else {
        // The point falls inside the digits: "12345" with exponent 2 splits after three digits
        // into "123.45".
        text.append(d.digits, 0, static_cast<std::size_t>(d.exponent + 1));
        text += '.';
        text.append(d.digits, static_cast<std::size_t>(d.exponent + 1), std::string::npos);
    }
    return text;
}

// The next decimal of as many digits away from zero (`up`) or towards it.
Decimal Neighbour(Decimal d, bool up) {
    int i = static_cast<int>(d.digits.size()) - 1;
    if (up) {
        for (; i >= 0 && d.digits[i] == '9'; --i) d.digits[i] = '0';
        if (i >= 0) {
            ++d.digits[i];
        } else {
            // All digits were 9 and have turned to 0. Putting 1 in front and dropping the last
            // zero keeps the digit count: 9.9 becomes 1.0 with the exponent raised by one, which
            // is 10.
            d.digits.insert(d.digits.begin(), '1');
            d.digits.pop_back();
            ++d.exponent;
        }
    } else {
        for (; i >= 0 && d.digits[i] == '0'; --i) d.digits[i] = '9';
        --d.digits[i];  // a nonzero decimal has a nonzero digit
        // The borrow emptied the leading digit. From 1.0 with exponent 1 the digits are now "09";
        // they become "99" with exponent 0, so 10 steps down to 9.9.
        if (d.digits[0] == '0') {
            d.digits.erase(d.digits.begin());
            d.digits.push_back('9');
            --d.exponent;
        }
    }
    return d;
}

template <typename Real>
bool ReadsBack(const Decimal& d, Real value) {
    // A float is read with strtof directly, since going through double and then narrowing would
    // round twice and could land on a neighbouring float.
    const std::string text = ScientificText(d);
    if constexpr (std::is_same_v<Real, float>)
        return std::strtof(text.c_str(), nullptr) == value;
    else
        return std::strtod(text.c_str(), nullptr) == value;
}

// Fewest significant digits that read back to `value`; of two such decimals, the nearer.
template <typename Real>
Decimal ShortestDecimal(Real value) {
    // Zero is handled first because the search relies on a nonzero digit; signbit keeps the minus
    // of negative zero, which the comparison with 0 does not see.
    if (value == 0) return Decimal{std::signbit(value), "0", 0};
    const double wide = static_cast<double>(value);
    Decimal nearest;
    // max_digits10 is 9 for float and 17 for double, enough for any finite value to survive the
    // round trip, so the loop normally returns before running out.
    for (int digits = 1; digits <= std::numeric_limits<Real>::max_digits10; ++digits) {
        nearest = FromScientific(Printed("%.*e", digits - 1, wide));
        if (ReadsBack(nearest, value)) return nearest;
        // The nearest decimal of this length fell outside; the one on the value's other side may
        // not, where the gap to the next binary value is wider on that side.
        const double nearestValue = std::strtod(ScientificText(nearest).c_str(), nullptr);
        // Magnitudes are compared because Neighbour ignores the sign: a decimal closer to zero
        // than the value is stepped up, otherwise down, which lands on the value's other side.
        const Decimal other = Neighbour(nearest, std::fabs(nearestValue) < std::fabs(wide));
        if (ReadsBack(other, value)) return other;
    }
    return nearest;
}

template <typename Real>
char* ShortestPlain(char* first, char* last, Real value) {
    const Decimal d = ShortestDecimal(value);
    const std::string fixed = FixedText(d, static_cast<double>(value));
    const std::string scientific = ScientificText(d);
    // A tie goes to the fixed form: 0.001 and 1e-03 are both five characters, so "0.001" is
    // written, while 100000 loses to "1e+05".
    return Copy(first, last, fixed.size() <= scientific.size() ? fixed : scientific);
}

}  // namespace

// The float overload keeps its type through the search. Widened to double first, 0.1f would need
// the digits 0.10000000149011612 instead of 0.1.
char* FloatChars::Portable::Shortest(char* first, char* last, double value) { return ShortestPlain(first, last, value); }
char* FloatChars::Portable::Shortest(char* first, char* last, float value) { return ShortestPlain(first, last, value); }

char* FloatChars::Portable::ShortestScientific(char* first, char* last, double value) {
    return Copy(first, last, ScientificText(ShortestDecimal(value)));
}
char* FloatChars::Portable::ShortestScientific(char* first, char* last, float value) {
    return Copy(first, last, ScientificText(ShortestDecimal(value)));
}

char* FloatChars::Portable::Fixed(char* first, char* last, double value, int precision) {
    return Copy(first, last, Printed("%.*f", precision, value));
}

char* FloatChars::Portable::Scientific(char* first, char* last, double value, int precision) {
    return Copy(first, last, Printed("%.*e", precision, value));
}

namespace {

template <typename Real>
const char* ParseWithC(const char* first, const char* last, Real& value) {
    // strtod needs a terminating zero, which the range [first, last) need not have, so the
    // characters are copied.
    const std::string text(first, last);
    const std::size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    // strtod also takes spaces, a plus sign and hexadecimal; from_chars takes none of them.
    if (start >= text.size() || text[start] == '+' || text[start] == '-' || std::isspace(static_cast<unsigned char>(text[start])))
        return nullptr;
    std::size_t limit = text.size();
    // Cutting the text after the zero stops strtod from reading hexadecimal: "0x1F" is read as 0,
    // and the returned pointer stands at the "x".
    if (text.compare(start, 2, "0x") == 0 || text.compare(start, 2, "0X") == 0) limit = start + 1;
    const std::string number = text.substr(0, limit);
    char* end = nullptr;
    Real parsed;
    if constexpr (std::is_same_v<Real, float>)
        parsed = std::strtof(number.c_str(), &end);
    else
        parsed = std::strtod(number.c_str(), &end);
    if (end == number.c_str()) return nullptr;
    value = parsed;
    // `number` is a prefix of the input, so an offset in the copy is also the offset in the
    // caller's range.
    return first + (end - number.c_str());
}

}  // namespace

const char* FloatChars::Portable::Parse(const char* first, const char* last, double& value) {
    return ParseWithC(first, last, value);
}
const char* FloatChars::Portable::Parse(const char* first, const char* last, float& value) {
    return ParseWithC(first, last, value);
}

#if defined(__cpp_lib_to_chars)

bool FloatChars::UsesStandardLibrary() { return true; }

namespace {
// On failure to_chars still returns a pointer, to the end of the buffer, so the error code has to
// be checked to produce the null that callers expect.
char* End(std::to_chars_result result) { return result.ec == std::errc{} ? result.ptr : nullptr; }
}  // namespace

char* FloatChars::Shortest(char* first, char* last, double value) { return End(std::to_chars(first, last, value)); }
char* FloatChars::Shortest(char* first, char* last, float value) { return End(std::to_chars(first, last, value)); }
char* FloatChars::ShortestScientific(char* first, char* last, double value) {
    return End(std::to_chars(first, last, value, std::chars_format::scientific));
}
char* FloatChars::ShortestScientific(char* first, char* last, float value) {
    return End(std::to_chars(first, last, value, std::chars_format::scientific));
}
char* FloatChars::Fixed(char* first, char* last, double value, int precision) {
    return End(std::to_chars(first, last, value, std::chars_format::fixed, precision));
}
char* FloatChars::Scientific(char* first, char* last, double value, int precision) {
    return End(std::to_chars(first, last, value, std::chars_format::scientific, precision));
}
const char* FloatChars::Parse(const char* first, const char* last, double& value) {
    // from_chars leaves `value` unmodified when it reports an error, so no temporary is needed
    // here.
    const std::from_chars_result result = std::from_chars(first, last, value);
    return result.ec == std::errc{} ? result.ptr : nullptr;
}
const char* FloatChars::Parse(const char* first, const char* last, float& value) {
    const std::from_chars_result result = std::from_chars(first, last, value);
    return result.ec == std::errc{} ? result.ptr : nullptr;
}

#else

bool FloatChars::UsesStandardLibrary() { return false; }

char* FloatChars::Shortest(char* first, char* last, double value) { return Portable::Shortest(first, last, value); }
char* FloatChars::Shortest(char* first, char* last, float value) { return Portable::Shortest(first, last, value); }
char* FloatChars::ShortestScientific(char* first, char* last, double value) {
    return Portable::ShortestScientific(first, last, value);
}
char* FloatChars::ShortestScientific(char* first, char* last, float value) {
    return Portable::ShortestScientific(first, last, value);
}
char* FloatChars::Fixed(char* first, char* last, double value, int precision) {
    return Portable::Fixed(first, last, value, precision);
}
char* FloatChars::Scientific(char* first, char* last, double value, int precision) {
    return Portable::Scientific(first, last, value, precision);
}
const char* FloatChars::Parse(const char* first, const char* last, double& value) {
    return Portable::Parse(first, last, value);
}
const char* FloatChars::Parse(const char* first, const char* last, float& value) {
    return Portable::Parse(first, last, value);
}

#endif

}  // namespace engine
