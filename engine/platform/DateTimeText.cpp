/*
 * Writes and reads dates by first splitting a culture's pattern into tokens, so that formatting
 * and parsing share one reading of it. Formatting appends one piece of text per token, and parsing
 * walks the same tokens while moving a single position through the trimmed input. Both short
 * overloads take the culture's general pattern and hand over to the longer ones. Nothing is kept
 * between calls, so a pattern is split again each time.
 */
#include "engine/platform/DateTimeText.h"

#include <cstdio>
#include <vector>

namespace engine {
namespace {

enum class Field { Literal, Day, Month, Year, Hour24, Hour12, Minute, Second, Designator, DesignatorLetter };

struct Token {
    Field field = Field::Literal;
    int width = 0;        // letters in the pattern: "dd" is 2
    std::string literal;  // for Field::Literal
};

// Maps a run of one letter to a field by its length. Lengths outside the supported ones, such as
// "ddd" or "yyy", become literal text rather than an error, so Format prints them and Parse
// expects them unchanged.
Field FieldOf(char letter, int count) {
    switch (letter) {
        case 'd':
            return count <= 2 ? Field::Day : Field::Literal;
        case 'M':
            return count <= 2 ? Field::Month : Field::Literal;
        case 'y':
            return count == 2 || count == 4 ? Field::Year : Field::Literal;
        case 'H':
            return count <= 2 ? Field::Hour24 : Field::Literal;
        case 'h':
            return count <= 2 ? Field::Hour12 : Field::Literal;
        case 'm':
            return count <= 2 ? Field::Minute : Field::Literal;
        case 's':
            return count <= 2 ? Field::Second : Field::Literal;
        case 't':
            return count == 1 ? Field::DesignatorLetter : count == 2 ? Field::Designator : Field::Literal;
        default:
            return Field::Literal;
    }
}

// Cuts the pattern into fields and merged literals: "dd.MM.yyyy" gives Day 2, ".", Month 2, ".",
// Year 4. Any pattern is accepted, since whatever is no field ends up as literal text.
std::vector<Token> Tokenize(std::string_view pattern) {
    std::vector<Token> tokens;
    auto addLiteral = [&tokens](std::string_view text) {
        // Neighbouring literal pieces share one token. This also rejoins the bytes of a no-break
        // space, which the loop below meets one at a time; IsSpaceAt needs them together to
        // recognise the sequence.
        if (tokens.empty() || tokens.back().field != Field::Literal) tokens.push_back(Token{});
        tokens.back().literal.append(text);
    };
    size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '\'') {
            const size_t close = pattern.find('\'', i + 1);
            // An unclosed quote takes the rest of the pattern as literal. The index then lands one
            // past the end, which the loop condition tolerates.
            const size_t end = close == std::string_view::npos ? pattern.size() : close;
            addLiteral(pattern.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        // A backslash that ends the pattern has nothing to escape and falls through to the run
        // below, where it becomes a literal backslash.
        if (c == '\\' && i + 1 < pattern.size()) {
            addLiteral(pattern.substr(i + 1, 1));
            i += 2;
            continue;
        }
        // Equal characters are taken as one run, so "HHmm" splits into Hour24 and Minute, each of
        // width 2, without a separator.
        size_t run = i;
        while (run < pattern.size() && pattern[run] == c) ++run;
        const int count = static_cast<int>(run - i);
        const Field field = FieldOf(c, count);
        if (field == Field::Literal) {
            addLiteral(pattern.substr(i, run - i));
        } else {
            tokens.push_back(Token{field, count, {}});
        }
        i = run;
    }
    return tokens;
}

// Pads with zeros but does not cut: 5 with two digits gives "05", while 15 with one digit stays
// "15". The widths come from FieldOf and are at most 4, so the buffer holds any int.
void AppendNumber(std::string& out, int value, int minimumDigits) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*d", minimumDigits, value);
    out += buffer;
}

// The first character of a designator, whole UTF-8 sequence included.
std::string_view FirstLetter(std::string_view text) {
    if (text.empty()) return text;
    // UTF-8 continuation bytes have the top bits 10, so the count stops at the next lead byte: 1
    // for "PM", 3 for a Japanese designator.
    size_t length = 1;
    while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) ++length;
    return text.substr(0, length);
}

// Reports in `length` how many bytes the space at `at` takes, and leaves it alone when there is
// none. `at` may equal the text's size but not exceed it, because compare throws beyond the end.
bool IsSpaceAt(std::string_view text, size_t at, size_t& length) {
    if (at < text.size() && (text[at] == ' ' || text[at] == '\t')) return length = 1, true;
    // U+00A0 and U+202F, the no-break spaces some cultures use.
    if (text.compare(at, 2, "\xC2\xA0") == 0) return length = 2, true;
    if (text.compare(at, 3, "\xE2\x80\xAF") == 0) return length = 3, true;
    return false;
}

// Folds only the letters A to Z; other bytes must match exactly. An empty prefix counts as no
// match, so an empty designator can't decide between morning and afternoon.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (prefix.empty() || text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char a = text[i], b = prefix[i];
        if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
        if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
        if (a != b) return false;
    }
    return true;
}

// Returns a view into the caller's text, not a copy.
std::string_view Trim(std::string_view text) {
    size_t length = 0;
    while (!text.empty() && IsSpaceAt(text, 0, length)) text.remove_prefix(length);
    // Trailing spaces: walk back over whole space sequences.
    bool trimmed = true;
    while (trimmed && !text.empty()) {
        trimmed = false;
        for (size_t size : {size_t{1}, size_t{2}, size_t{3}}) {
            // The length must equal the size tried. For "1 x", the two-byte tail " x" starts with
            // a one-byte space, and without this check the "x" would be cut off with it.
            if (text.size() >= size && IsSpaceAt(text, text.size() - size, length) && length == size) {
                text.remove_suffix(size);
                trimmed = true;
                break;
            }
        }
    }
    return text;
}

}  // namespace

std::string DateTimeText::Format(const DateTime& value, const CultureInfo& culture) {
    return Format(value, culture.generalDateTimePattern, culture);
}

std::string DateTimeText::Format(const DateTime& value, std::string_view pattern,
                                 const CultureInfo& culture) {
    std::string out;
    const int hour = value.Hour();
    // Chosen from the 24-hour value, so noon itself already takes the pm text.
    const std::string& designator = hour < 12 ? culture.amDesignator : culture.pmDesignator;
    for (const Token& token : Tokenize(pattern)) {
        switch (token.field) {
            case Field::Literal:
                out += token.literal;
                break;
            case Field::Day:
                AppendNumber(out, value.Day(), token.width);
                break;
            case Field::Month:
                AppendNumber(out, value.Month(), token.width);
                break;
            case Field::Year:
                // A two-letter year keeps the last two digits, zero-padded: 2005 gives "05".
                AppendNumber(out, token.width == 2 ? value.Year() % 100 : value.Year(), token.width);
                break;
            case Field::Hour24:
                AppendNumber(out, hour, token.width);
                break;
            case Field::Hour12:
                // The 12-hour clock has no zero: hour 0 and hour 12 both print 12, and 15 prints
                // 3.
                AppendNumber(out, hour % 12 == 0 ? 12 : hour % 12, token.width);
                break;
            case Field::Minute:
                AppendNumber(out, value.Minute(), token.width);
                break;
            case Field::Second:
                AppendNumber(out, value.Second(), token.width);
                break;
            case Field::Designator:
                out += designator;
                break;
            case Field::DesignatorLetter:
                out += FirstLetter(designator);
                break;
        }
    }
    return out;
}

std::optional<DateTime> DateTimeText::Parse(std::string_view text, const CultureInfo& culture) {
    return Parse(text, culture.generalDateTimePattern, culture);
}

// Each token must consume its share of the text at `at` or the whole parse fails; there is no
// backtracking. `at` never passes the end of the text, which the substr and IsSpaceAt calls rely
// on.
std::optional<DateTime> DateTimeText::Parse(std::string_view text, std::string_view pattern,
                                            const CultureInfo& culture) {
    text = Trim(text);
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;  // fields a pattern lacks
    bool twelveHourClock = false;
    int designator = -1;  // 0 am, 1 pm, -1 none in the text
    size_t at = 0;
    const std::vector<Token> tokens = Tokenize(pattern);
    for (size_t t = 0; t < tokens.size(); ++t) {
        const Token& token = tokens[t];
        if (token.field == Field::Literal) {
            size_t i = 0;
            while (i < token.literal.size()) {
                size_t patternSpace = 0, textSpace = 0;
                // Pattern and text may use different kinds of space: a plain space in the pattern
                // also accepts a no-break space in the text, and the other way round.
                if (IsSpaceAt(token.literal, i, patternSpace)) {
                    // A space in the pattern takes any run of spaces, or none before a designator
                    // that the text leaves out.
                    bool any = false;
                    while (IsSpaceAt(text, at, textSpace)) at += textSpace, any = true;
                    const bool designatorNext = i + patternSpace == token.literal.size() &&
                                                t + 1 < tokens.size() &&
                                                (tokens[t + 1].field == Field::Designator ||
                                                 tokens[t + 1].field == Field::DesignatorLetter);
                    // With "h:mm:ss tt" and a text ending in "15:04:05", the text is used up when
                    // the pattern reaches its last space. That passes only because a designator
                    // comes next; the hour then stays 15.
                    if (!any && !(designatorNext && at == text.size())) return std::nullopt;
                    i += patternSpace;
                    continue;
                }
                if (at >= text.size() || text[at] != token.literal[i]) return std::nullopt;
                ++at;
                ++i;
            }
            continue;
        }
        if (token.field == Field::Designator || token.field == Field::DesignatorLetter) {
            const std::string_view rest = text.substr(at);
            const bool letter = token.field == Field::DesignatorLetter;
            const std::string_view am = letter ? FirstLetter(culture.amDesignator) : culture.amDesignator;
            const std::string_view pm = letter ? FirstLetter(culture.pmDesignator) : culture.pmDesignator;
            // Try the longer one first in case one designator begins with the other.
            const bool amFirst = am.size() >= pm.size();
            const std::string_view first = amFirst ? am : pm, second = amFirst ? pm : am;
            if (StartsWithIgnoringCase(rest, first)) {
                designator = amFirst ? 0 : 1;
                at += first.size();
            } else if (StartsWithIgnoringCase(rest, second)) {
                designator = amFirst ? 1 : 0;
                at += second.size();
            } else if (!rest.empty()) {
                // A designator may be absent only when the text has ended; any other remaining
                // text is a mismatch.
                return std::nullopt;
            }
            continue;
        }
        // A number: one to two digits, or up to four for a four-digit year.
        const int maximumDigits = token.field == Field::Year && token.width == 4 ? 4 : 2;
        int value = 0, digits = 0;
        // The digit limit lets fields stand side by side, so "HHmm" reads "1504" as 15 and 4. It
        // also keeps the value at 9999 or less, so the sum can't overflow.
        while (digits < maximumDigits && at < text.size() && text[at] >= '0' && text[at] <= '9') {
            value = value * 10 + (text[at] - '0');
            ++at;
            ++digits;
        }
        if (digits == 0) return std::nullopt;
        switch (token.field) {
            case Field::Day:
                day = value;
                break;
            case Field::Month:
                month = value;
                break;
            case Field::Year:
                // Two-digit years: 00-49 are this century, 50-99 the last one.
                year = token.width == 2 ? (value < 50 ? 2000 + value : 1900 + value) : value;
                break;
            case Field::Hour24:
                hour = value;
                break;
            case Field::Hour12:
                hour = value;
                twelveHourClock = true;
                break;
            case Field::Minute:
                minute = value;
                break;
            case Field::Second:
                second = value;
                break;
            default:
                break;
        }
    }
    // Text left over after the last token makes the whole input invalid.
    if (at != text.size()) return std::nullopt;
    // Without a designator the hour stays as read, and beside a 24-hour field a designator changes
    // nothing. Otherwise 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15; 0 or 13 beside a
    // designator is refused.
    if (designator >= 0 && twelveHourClock) {
        if (hour < 1 || hour > 12) return std::nullopt;
        hour = hour % 12 + (designator == 1 ? 12 : 0);
    }
    // Apart from an hour beside a designator, no range has been checked so far: a month of 13
    // reaches FromParts as it was read.
    return DateTime::FromParts(year, month, day, hour, minute, second);
}

}  // namespace engine
