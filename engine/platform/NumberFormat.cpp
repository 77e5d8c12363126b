/*
 * Turns numbers into text by way of a decimal digit buffer, so that rounding works on decimal
 * digits and not on binary fractions. Format first answers NaN and infinities, then builds the
 * digits, exact or shortest, and hands them to FormatDigits, which picks a standard letter format
 * or a custom pattern. The text builders round the buffer in place, and the sign is decided from
 * the rounded digits, so rounding has to come before Sign. Composite parses the items of a
 * pattern, sends each argument through Format and pads the result.
 */
#include "engine/platform/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/FloatChars.h"

namespace engine {
namespace {

// A decimal number as .NET-style digit buffer: value = 0.d1d2d3... x 10^scale.
struct Digits {
    // Kept even for a zero; Sign is what drops it when no digits are left.
    bool negative = false;
    std::string digits;  // significant digits, no leading or trailing zeros; empty for zero
    // Position of the decimal point counted from the first digit: 123.456 is "123456" with scale
    // 3, and 0.05 is "5" with scale -1.
    int scale = 0;
};

// Restores the invariant that digits has no trailing zeros and that zero is an empty buffer with
// scale 0. The scale needs no change for a non-zero value, because it counts from the front.
void StripTrailingZeros(Digits& d) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.scale = 0;
}

// Builds Digits from a plain decimal text "123.456" (no sign, no exponent).
Digits FromPlainText(std::string_view text, bool negative) {
    Digits d;
    d.negative = negative;
    const size_t point = text.find('.');
    // Without a point, find gives npos and substr takes the whole text as the integer part.
    const std::string_view integer = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    d.digits.reserve(integer.size() + fraction.size());
    d.digits.append(integer);
    d.digits.append(fraction);
    // The point sits after the integer digits, and each leading zero removed below moves it one
    // place left. For "0.05" the digits are "005" with scale 1; dropping two zeros leaves "5" with
    // scale -1.
    d.scale = static_cast<int>(integer.size());
    size_t leading = 0;
    while (leading < d.digits.size() && d.digits[leading] == '0') ++leading;
    d.digits.erase(0, leading);
    d.scale -= static_cast<int>(leading);
    StripTrailingZeros(d);
    return d;
}

// The exact decimal value of a finite double: every double has a finite decimal expansion with
// as many fractional digits as it has fractional bits.
Digits ExactDigits(double value) {
    const bool negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    // Zero has no set bit, and __builtin_ctzll is undefined for 0, so it must leave before the bit
    // count.
    if (magnitude == 0) return Digits{negative, {}, 0};
    int exponent = 0;
    const double mantissa = std::frexp(magnitude, &exponent);
    // frexp gives a mantissa in [0.5, 1), so scaling by 2^53 makes it a whole number that holds
    // all the bits of the double.
    const auto bits = static_cast<uint64_t>(std::ldexp(mantissa, 53));
    // The power of two of the lowest set bit; when negative, its size is the number of decimals
    // needed. For 0.75 the bits are 3 * 2^51 and the exponent is 0, so 0 - 53 + 51 = -2, and two
    // decimals give "0.75" exactly.
    const int lowestBit = exponent - 53 + __builtin_ctzll(bits);
    const int fractionDigits = lowestBit < 0 ? -lowestBit : 0;
    // At most 309 integer digits or 1074 fractional ones.
    char buffer[1500];
    const char* end = FloatChars::Fixed(buffer, buffer + sizeof buffer, magnitude, fractionDigits);
    return FromPlainText(std::string_view(buffer, end - buffer), negative);
}

Digits ExactDigits(long long value) {
    const bool negative = value < 0;
    // Negated as unsigned, since the lowest long long has no positive counterpart and negating it
    // as signed would overflow.
    const unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
    return FromPlainText(std::string_view(buffer, result.ptr - buffer), negative);
}

// The shortest digits that read back to the same value of its own type (float or double).
template <typename Real>
Digits ShortestDigits(Real value) {
    char buffer[64];
    // The sign is taken off here and passed on separately, because FromPlainText accepts neither
    // sign nor exponent.
    const char* end = FloatChars::ShortestScientific(buffer, buffer + sizeof buffer, std::fabs(value));
    const std::string_view text(buffer, end - buffer);
    const size_t e = text.find('e');
    Digits d = FromPlainText(text.substr(0, e), std::signbit(value));
    int exponent = 0;
    // from_chars reads a '-' but rejects a '+', so the plus is stepped over. "1.5e+03" gives
    // digits "15" with scale 1, then scale 4, which is 0.15 x 10^4.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
    // A zero keeps scale 0, as the buffer's invariant asks.
    if (!d.digits.empty()) d.scale += exponent;
    return d;
}

// Keeps the first `keep` digits, rounding half away from zero on the magnitude.
void RoundAt(Digits& d, int keep) {
    // Nothing to drop; the missing places are read as zeros by DigitAt.
    if (keep >= static_cast<int>(d.digits.size())) return;
    // The cut lies at least one place before the first digit, so the value is below half a unit
    // and becomes zero: 0.05 with no decimals has scale -1 and keep -1.
    if (keep < 0) {
        d.digits.clear();
        d.scale = 0;
        return;
    }
    // The first dropped digit alone decides, as digits after it cannot change a
    // half-away-from-zero result. keep may be 0 here: 0.5 with no decimals looks at its '5' and
    // becomes 1.
    const bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (up) {
        // Carries through the nines, which turn into zeros and are cut off. "1996" kept to 3
        // digits becomes "199", then "2" with the scale still 4, which is 2000.
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9') --i;
        // All kept digits were nines, or none were kept, so the number gains a place: "996" with
        // scale 3 kept to 2 digits becomes "1" with scale 4, which is 1000.
        if (i < 0) {
            d.digits.assign(1, '1');
            d.scale += 1;
        } else {
            d.digits[i] = static_cast<char>(d.digits[i] + 1);
            d.digits.resize(i + 1);
        }
    }
    StripTrailingZeros(d);
}

// Reads as '0' outside the buffer on either side, which supplies both the zeros after the point in
// 0.05 (index -1) and those that pad the end.
char DigitAt(const Digits& d, int index) {
    return index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[index] : '0';
}

// Integer digits of d (already rounded), at least `minimumDigits` of them, grouped when asked.
std::string IntegerPart(const Digits& d, int minimumDigits, const std::string* groupSeparator) {
    std::string integer;
    // With scale 0 or less this adds nothing, so a fraction shows "0" or no integer digit at all
    // depending on minimumDigits.
    for (int i = 0; i < d.scale; ++i) integer += DigitAt(d, i);
    if (static_cast<int>(integer.size()) < minimumDigits)
        integer.insert(0, minimumDigits - integer.size(), '0');
    if (!groupSeparator || integer.size() <= 3) return integer;
    std::string grouped;
    // The first group takes the remainder so that the later ones have three digits each: 1234567
    // has 7 digits, so "1" comes first, then "234" and "567".
    const size_t first = integer.size() % 3 == 0 ? 3 : integer.size() % 3;
    grouped.append(integer, 0, first);
    for (size_t i = first; i < integer.size(); i += 3) {
        grouped += *groupSeparator;
        grouped.append(integer, i, 3);
    }
    return grouped;
}

// Must be called after rounding: -0.004 with two decimals has lost its digits by then and shows as
// "0.00".
std::string Sign(const Digits& d, const CultureInfo& culture) {
    // A value that shows as zero is shown without sign.
    return d.negative && !d.digits.empty() ? culture.negativeSign : std::string();
}

// Fixed-point text without sign: grouped or not, exactly `decimals` fractional digits.
std::string FixedText(Digits& d, int decimals, bool grouped, const CultureInfo& culture) {
    // Digits before the point plus decimals is the number of digits to keep. The rounding changes
    // the caller's d, which lets the caller ask for the sign afterwards.
    RoundAt(d, d.scale + decimals);
    std::string text = IntegerPart(d, 1, grouped ? &culture.groupSeparator : nullptr);
    if (decimals > 0) {
        text += culture.decimalSeparator;
        // The index starts at the point, so it is negative for values such as 0.05: scale -1 and
        // three decimals read indices -1, 0 and 1, giving "050".
        for (int j = 0; j < decimals; ++j) text += DigitAt(d, d.scale + j);
    }
    return text;
}

// Stands for no limit: given as precision it makes RoundAt return at once, and given as
// scientificFrom it keeps large values in plain notation.
constexpr int kAllDigits = 1 << 20;

// Up to `precision` significant digits; scientific notation when the integer part would need more
// than `scientificFrom` digits or the value is below 1E-04.
std::string GeneralText(Digits& d, int precision, int scientificFrom, const CultureInfo& culture) {
    // Rounding comes before the choice of notation because it can raise the scale: 999.9 under
    // "G3" becomes "1" with scale 4, and 4 > 3 gives "1E+03".
    RoundAt(d, precision);
    if (d.digits.empty()) return "0";
    std::string text = Sign(d, culture);
    const int size = static_cast<int>(d.digits.size());
    // The value is 0.d1d2... x 10^scale, so 0.0001 has scale -3 and stays plain, while 0.00001 has
    // scale -4 and is written "1E-05".
    if (d.scale > scientificFrom || d.scale < -3) {
        text += d.digits[0];
        if (size > 1) text += culture.decimalSeparator + d.digits.substr(1);
        // Scientific notation puts one digit before the point where the buffer has none, hence one
        // less than the scale.
        const int exponent = d.scale - 1;
        text += exponent < 0 ? "E-" : "E+";
        const int magnitude = exponent < 0 ? -exponent : exponent;
        // The exponent has at least two digits: "E+05", but "E+100".
        if (magnitude < 10) text += '0';
        text += std::to_string(magnitude);
        return text;
    }
    text += IntegerPart(d, 1, nullptr);
    if (size > d.scale) {
        text += culture.decimalSeparator;
        // A negative scale stands for zeros between the point and the first digit: 0.00012 has
        // digits "12" and scale -3, so "000" goes before "12".
        for (int i = d.scale < 0 ? d.scale : 0; i < 0; ++i) text += '0';
        text += d.digits.substr(d.scale > 0 ? d.scale : 0);
    }
    return text;
}

// Formats the number first, since the choice between the negative and positive pattern depends on
// what is left after rounding: a negative amount that rounds to zero uses the positive one.
std::string CurrencyText(Digits& d, int decimals, const CultureInfo& culture) {
    const std::string number = FixedText(d, decimals, true, culture);
    const bool negative = d.negative && !d.digits.empty();
    std::string pattern = negative ? culture.currencyNegativePattern : culture.currencyPositivePattern;
    if (culture.currencySymbol.empty()) {
        // Without a symbol the spaces that would part it from the digits go too.
        const size_t at = pattern.find('$');
        if (at != std::string::npos) {
            auto isSpaceAt = [&pattern](size_t i, size_t& length) {
                if (i < pattern.size() && pattern[i] == ' ') return length = 1, true;
                // The two bytes are the UTF-8 form of the no-break space, so the length reported
                // to the caller is 2 here and 1 for a plain space.
                if (pattern.compare(i, 2, "\xC2\xA0") == 0) return length = 2, true;
                return false;
            };
            size_t begin = at, end = at + 1, length = 0;
            while (isSpaceAt(end, length)) end += length;
            // Widens the cut to the left in the same way, then symbol and spaces go in one erase:
            // "-n $" becomes "-n".
            while (begin > 0) {
                if (begin >= 1 && pattern[begin - 1] == ' ') {
                    begin -= 1;
                } else if (begin >= 2 && pattern.compare(begin - 2, 2, "\xC2\xA0") == 0) {
                    begin -= 2;
                } else {
                    break;
                }
            }
            pattern.erase(begin, end - begin);
        }
    }
    std::string text;
    // '$', 'n' and '-' are placeholders; other bytes, such as parentheses or parts of a UTF-8
    // character, are copied unchanged.
    for (char c : pattern) {
        if (c == '$')
            text += culture.currencySymbol;
        else if (c == 'n')
            text += number;
        else if (c == '-')
            text += culture.negativeSign;
        else
            text += c;
    }
    return text;
}

// A custom format split into literal text around the number and the digit counts for the number
// itself. "0.0#" gives one integer digit, at least one decimal and at most two.
struct CustomPattern {
    std::string prefix, suffix;
    int minimumIntegerDigits = 0;
    int minimumDecimals = 0;
    int maximumDecimals = 0;
    bool grouped = false;
};

std::optional<CustomPattern> ParseCustom(std::string_view format) {
    const size_t first = format.find_first_of("0#");
    // Without a placeholder there is nowhere to put the number, so the caller treats the format as
    // unknown.
    if (first == std::string_view::npos) return std::nullopt;
    const size_t last = format.find_last_of("0#");
    CustomPattern p;
    // A '.' just before the first placeholder belongs to the number (".00").
    size_t coreBegin = first;
    if (coreBegin > 0 && format[coreBegin - 1] == '.') --coreBegin;
    p.prefix = std::string(format.substr(0, coreBegin));
    p.suffix = std::string(format.substr(last + 1));
    const std::string_view core = format.substr(coreBegin, last + 1 - coreBegin);
    const size_t point = core.find('.');
    const std::string_view integer = core.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : core.substr(point + 1);
    // A '0' forces its own place and those to its right, so placeholders count from the first '0'
    // onward: "#,##0" asks for one digit, "#00" for two, and "##" for none.
    const size_t firstZero = integer.find('0');
    if (firstZero != std::string_view::npos)
        for (char c : integer.substr(firstZero))
            if (c == '0' || c == '#') ++p.minimumIntegerDigits;
    // One comma anywhere in the integer part turns on grouping by threes; its position does not
    // matter.
    p.grouped = integer.find(',') != std::string_view::npos;
    int position = 0;
    for (char c : fraction) {
        if (c != '0' && c != '#') continue;
        ++position;
        // The last '0' sets the minimum, so a '#' to its left is forced too: "0.#0" shows at least
        // two decimals.
        if (c == '0') p.minimumDecimals = position;
    }
    p.maximumDecimals = position;
    return p;
}

std::string CustomText(Digits& d, const CustomPattern& p, const CultureInfo& culture) {
    RoundAt(d, d.scale + p.maximumDecimals);
    // The sign goes before the literal prefix, and after the rounding above, so that a value
    // rounded to zero has none.
    std::string text = Sign(d, culture) + p.prefix;
    text += IntegerPart(d, p.minimumIntegerDigits, p.grouped ? &culture.groupSeparator : nullptr);
    std::string fraction;
    for (int j = 0; j < p.maximumDecimals; ++j) fraction += DigitAt(d, d.scale + j);
    // Drops optional zeros only down to the forced decimals: under "0.0#", 2.5 gives "50", then
    // "5", and 2 gives "00", then "0".
    while (static_cast<int>(fraction.size()) > p.minimumDecimals && fraction.back() == '0')
        fraction.pop_back();
    if (!fraction.empty()) text += culture.decimalSeparator + fraction;
    return text + p.suffix;
}

struct Standard {
    char letter = 'G';
    int precision = -1;  // -1 when the format gives none
};

// "N0" -> {'N', 0}; nullopt for anything that is not a letter followed by at most two digits.
std::optional<Standard> ParseStandard(std::string_view format) {
    // An empty format means general without a precision, which is the default state of Standard.
    if (format.empty()) return Standard{};
    char letter = format[0];
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    // Formats such as "0.#" or "#,##0" fail here and go on to ParseCustom. A short one that starts
    // with a letter, such as "x0", is taken as standard and is not tried as custom.
    if (letter < 'A' || letter > 'Z' || format.size() > 3) return std::nullopt;
    Standard s{letter, -1};
    if (format.size() > 1) {
        int precision = 0;
        for (char c : format.substr(1)) {
            if (c < '0' || c > '9') return std::nullopt;
            precision = precision * 10 + (c - '0');
        }
        s.precision = precision;
    }
    return s;
}

// Where the digits came from, which sets how many of them count: 7 for Float, 15 for Double and no
// limit for Integer.
enum class Source { Integer, Float, Double };

// Takes its digits by value because the text builders round them in place.
std::string FormatDigits(Digits d, Source source, std::string_view format, const CultureInfo& culture) {
    const int significant = source == Source::Float ? 7 : 15;
    if (std::optional<Standard> s = ParseStandard(format)) {
        const int precision = s->precision;
        switch (s->letter) {
            case 'G':
                // Integers show all their digits, and "G0" counts as "G". An explicit precision
                // applies to them as well: 12345 under "G3" is "1.23E+04".
                if (source == Source::Integer && precision <= 0)
                    return GeneralText(d, kAllDigits, kAllDigits, culture);
                if (precision > 0) return GeneralText(d, precision, precision, culture);
                return GeneralText(d, significant, significant, culture);
            // Format has already supplied the shortest digits, so they are not rounded again; the
            // significant count only decides when scientific notation starts.
            case 'R':
                return GeneralText(d, kAllDigits, source == Source::Integer ? kAllDigits : significant,
                                   culture);
            case 'N': {
                // The text is built before the sign is asked for, as FixedText rounds d. The order
                // matters in the 'F' and 'D' cases too.
                std::string text = FixedText(d, precision >= 0 ? precision : 2, true, culture);
                return Sign(d, culture) + text;
            }
            case 'F': {
                std::string text = FixedText(d, precision >= 0 ? precision : 2, false, culture);
                return Sign(d, culture) + text;
            }
            case 'C':
                return CurrencyText(d, precision >= 0 ? precision : culture.currencyDecimalDigits, culture);
            case 'D': {
                // Integral format on a fraction: the nearest integer.
                RoundAt(d, d.scale);
                std::string text = IntegerPart(d, precision > 0 ? precision : 1, nullptr);
                return Sign(d, culture) + text;
            }
            default:
                break;
        }
    } else if (std::optional<CustomPattern> custom = ParseCustom(format)) {
        // Integers skip this first rounding, since a long long can have 19 digits and they all
        // count.
        if (source != Source::Integer) RoundAt(d, significant);
        return CustomText(d, *custom, culture);
    }
    // Reached by a letter without a case and by a text without placeholders; the number is still
    // shown in general form.
    Log::Warning("NumberFormat: unknown format \"" + std::string(format) + "\"");
    if (source == Source::Integer) return GeneralText(d, kAllDigits, kAllDigits, culture);
    return GeneralText(d, significant, significant, culture);
}

// Runs before the digits are built, because ExactDigits needs a finite value.
std::optional<std::string> NonFinite(double value, const CultureInfo& culture) {
    if (std::isnan(value)) return culture.nanSymbol;
    if (std::isinf(value)) return value > 0 ? culture.positiveInfinitySymbol : culture.negativeInfinitySymbol;
    return std::nullopt;
}

std::string FormatArgumentText(const FormatArgument& argument, std::string_view format,
                               const CultureInfo& culture) {
    switch (argument.kind()) {
        case FormatArgument::Kind::Integer:
            return NumberFormat::Format(argument.integer(), format, culture);
        case FormatArgument::Kind::Float:
            // The argument was widened to double without loss, so the cast gives back the same
            // float, and the overload then applies the float digit limits.
            return NumberFormat::Format(static_cast<float>(argument.real()), format, culture);
        case FormatArgument::Kind::Double:
            return NumberFormat::Format(argument.real(), format, culture);
        case FormatArgument::Kind::Text:
            // A format given for a text argument is ignored; Composite still applies the width.
            return std::string(argument.text());
    }
    return {};
}

// Widths beyond this are taken as a typing error rather than a request for megabytes of spaces.
constexpr long kWidthLimit = 1000;

// Count of UTF-8 code points, so padding lines up for texts with separators such as U+00A0.
size_t VisibleLength(std::string_view text) {
    size_t n = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

std::string NumberFormat::Format(double value, std::string_view format, const CultureInfo& culture) {
    if (std::optional<std::string> symbol = NonFinite(value, culture)) return *symbol;
    const std::optional<Standard> s = ParseStandard(format);
    // The format is parsed here just to choose the digits, since "R" needs the shortest ones and
    // the others round from the exact value; FormatDigits parses it again.
    const bool shortest = s && s->letter == 'R';
    return FormatDigits(shortest ? ShortestDigits(value) : ExactDigits(value), Source::Double, format,
                        culture);
}

std::string NumberFormat::Format(float value, std::string_view format, const CultureInfo& culture) {
    if (std::optional<std::string> symbol = NonFinite(value, culture)) return *symbol;
    const std::optional<Standard> s = ParseStandard(format);
    // Shortest digits are taken from the float itself: 0.1f gives "0.1", where its widened double
    // would give many more digits.
    if (s && s->letter == 'R') return FormatDigits(ShortestDigits(value), Source::Float, format, culture);
    // Widening to double is exact, so these are the digits of the float's binary value: 0.1f under
    // "F9" shows "0.100000001".
    return FormatDigits(ExactDigits(static_cast<double>(value)), Source::Float, format, culture);
}

std::string NumberFormat::Format(long long value, std::string_view format, const CultureInfo& culture) {
    return FormatDigits(ExactDigits(value), Source::Integer, format, culture);
}

std::string NumberFormat::Composite(std::string_view pattern, std::initializer_list<FormatArgument> arguments,
                                    const CultureInfo& culture) {
    // The span points into the list's array, which lives until the end of the caller's full
    // expression and so outlasts this call.
    return Composite(pattern, std::span<const FormatArgument>(arguments.begin(), arguments.size()), culture);
}

std::string NumberFormat::Composite(std::string_view pattern, std::span<const FormatArgument> arguments,
                                    const CultureInfo& culture) {
    std::string out;
    size_t i = 0;
    bool warned = false;
    auto warn = [&](std::string_view why) {
        // One warning per call is enough, even when several items of a pattern are bad.
        if (warned) return;
        warned = true;
        Log::Warning("NumberFormat: " + std::string(why) + " in \"" + std::string(pattern) + "\"");
    };
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '}') {
            // A doubled brace gives one '}', and so does a single one, without a warning.
            if (i + 1 < pattern.size() && pattern[i + 1] == '}') ++i;
            out += '}';
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // The item ends at the first '}', so a format inside an item cannot contain that brace.
        const size_t close = pattern.find('}', i);
        if (close == std::string_view::npos) {
            warn("unclosed item");
            out.append(pattern.substr(i));
            break;
        }
        const std::string_view item = pattern.substr(i + 1, close - i - 1);
        const size_t colon = item.find(':');
        const std::string_view head = item.substr(0, colon);
        const std::string_view format =
            colon == std::string_view::npos ? std::string_view() : item.substr(colon + 1);
        // The comma is looked for only before the colon; in "{0:#,##0}" the comma belongs to the
        // format and is not a width.
        const size_t comma = head.find(',');
        const std::string_view indexText = head.substr(0, comma);
        size_t index = 0;
        long width = 0;
        // The number must use up the whole text, so "{}", "{x}" and "{0x}" are malformed, and a
        // minus sign is refused because the index is unsigned.
        bool good = !indexText.empty() &&
                    std::from_chars(indexText.data(), indexText.data() + indexText.size(), index).ptr ==
                        indexText.data() + indexText.size();
        if (good && comma != std::string_view::npos) {
            std::string_view widthText = head.substr(comma + 1);
            while (!widthText.empty() && widthText.front() == ' ') widthText.remove_prefix(1);
            good = !widthText.empty() &&
                   std::from_chars(widthText.data(), widthText.data() + widthText.size(), width).ptr ==
                       widthText.data() + widthText.size() &&
                   width > -kWidthLimit && width < kWidthLimit;
        }
        if (!good || index >= arguments.size()) {
            warn(good ? "missing argument" : "malformed item");
            // Copied with both braces, so the bad item stays visible in the output and the rest of
            // the pattern is still formatted.
            out.append(pattern.substr(i, close + 1 - i));
            i = close + 1;
            continue;
        }
        std::string text = FormatArgumentText(arguments[index], format, culture);
        const size_t length = VisibleLength(text);
        const size_t target = static_cast<size_t>(width < 0 ? -width : width);
        // "{0,5}" with 60 gives three spaces and "60", and "{0,-5}" puts the spaces after it. A
        // text already wider is not cut, and width 0 never pads.
        if (length < target) {
            if (width > 0)
                text.insert(0, target - length, ' ');
            else
                text.append(target - length, ' ');
        }
        // The argument's text goes straight to the output and is not scanned again, so braces
        // inside it stay as they are.
        out += text;
        i = close + 1;
    }
    return out;
}

}  // namespace engine
