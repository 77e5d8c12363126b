/*
 * Converts save text between raw bytes, UTF-8 and UTF-16. DecodeFileText picks a decoder by the
 * byte-order mark and returns valid UTF-8 on each path. XorCharacters works directly on bytes when
 * text and code word are ASCII, and otherwise goes through UTF-16 units and back. Malformed input
 * raises no error: NextCodePoint, FromUtf16 and Utf16FromBytes put U+FFFD in its place.
 */
#include "game/persistence/SaveTextEncoding.h"

#include <cstdint>
#include <vector>

namespace game {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// One byte of 0x80 or more leaves the top bit set in the combined value. Empty text counts as
// ASCII.
bool IsAscii(std::string_view text) {
    unsigned char any = 0;  // no early exit, so the loop vectorises
    for (char c : text) any |= static_cast<unsigned char>(c);
    return any < 0x80;
}

void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        // The lead byte holds the top bits and each following byte six more: U+20AC becomes E2 82
        // AC.
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Decodes one code point at `at`, advancing it; an invalid sequence yields U+FFFD and skips
// one byte (overlong forms, surrogates and values above U+10FFFF are invalid).
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
    // Where char is signed, bytes from 0x80 up would be negative and fail the comparisons below,
    // hence the cast.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    int length = 0;
    char32_t code = 0;
    // The lowest code point that needs this length, used below to reject overlong forms.
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, smallest = 0x10000;
    } else {
        // A stray continuation byte, or a lead of 0xF8 and above.
        ++at;
        return kReplacement;
    }
    // The sequence is cut off by the end of the text; this test must precede the reads of its
    // further bytes.
    if (at + length > text.size()) {
        ++at;
        return kReplacement;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(at + i);
        if ((next & 0xC0) != 0x80) {
            // Skips only the lead, so the byte that broke the sequence is decoded afresh: C3 41
            // gives U+FFFD and then "A".
            ++at;
            return kReplacement;
        }
        code = (code << 6) | (next & 0x3F);
    }
    // C0 80 decodes to 0, below its smallest value 0x80, and ED A0 80 to the surrogate 0xD800;
    // both are refused.
    if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        ++at;
        return kReplacement;
    }
    at += length;
    return code;
}

std::u16string ToUtf16(std::string_view utf8) {
    std::u16string units;
    units.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const char32_t code = NextCodePoint(utf8, at);
        if (code < 0x10000) {
            units += static_cast<char16_t>(code);
        } else {
            // For U+1F600 the offset is 0xF600, which splits into D83D and DE00.
            units += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        }
    }
    return units;
}

// Unpaired surrogates have no UTF-8 form and become U+FFFD.
std::string FromUtf16(std::u16string_view units) {
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            // The low half was consumed with the high one and must not be seen again as unpaired.
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

std::u16string Utf16FromBytes(std::string_view bytes, bool bigEndian) {
    std::u16string units;
    units.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        // The bytes 41 00 give 0x0041 in little endian and 0x4100 in big endian.
        units += static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    }
    // A trailing odd byte is an incomplete character.
    if (bytes.size() % 2 != 0) units += static_cast<char16_t>(kReplacement);
    return units;
}

std::string ValidUtf8(std::string_view bytes) {
    if (IsAscii(bytes)) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size());
    // Valid sequences come back byte for byte. An invalid byte grows to the three bytes of U+FFFD,
    // so the result can be longer than the input.
    for (std::size_t at = 0; at < bytes.size();) AppendUtf8(out, NextCodePoint(bytes, at));
    return out;
}

}  // namespace

std::string SaveTextEncoding::DecodeFileText(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) return ValidUtf8(bytes.substr(3));
    if (bytes.starts_with("\xFF\xFE")) return FromUtf16(Utf16FromBytes(bytes.substr(2), false));
    if (bytes.starts_with("\xFE\xFF")) return FromUtf16(Utf16FromBytes(bytes.substr(2), true));
    return ValidUtf8(bytes);
}

std::string SaveTextEncoding::XorCharacters(std::string_view text, std::string_view codeWord) {
    // Must come first: the code below divides by the length of the code word.
    if (codeWord.empty()) return std::string(text);
    if (IsAscii(text) && IsAscii(codeWord)) {
        // The common case: one byte per character. The code word is repeated into a block of
        // fixed length, so the inner loop has no modulo and vectorises.
        constexpr std::size_t kBlock = 64;
        const std::size_t period = codeWord.size();
        // The largest multiple of the code word's length within 64, so each block starts again at
        // its first character: length 10 gives 60. A longer code word forms a block by itself.
        const std::size_t block = period <= kBlock ? kBlock / period * period : period;
        std::string pattern(block, '\0');
        for (std::size_t i = 0; i < block; ++i) pattern[i] = codeWord[i % period];
        std::string out(text);
        std::size_t i = 0;
        for (; i + block <= out.size(); i += block)
            for (std::size_t j = 0; j < block; ++j) out[i + j] ^= pattern[j];
        // The rest is shorter than a block and starts at a block boundary, so the pattern begins
        // at 0 again. With 130 characters and a block of 60, this loop handles the last 10.
        for (std::size_t j = 0; i < out.size(); ++i, ++j) out[i] ^= pattern[j];
        return out;
    }
    std::u16string units = ToUtf16(text);
    // Not empty, since a non-empty code word yields at least one unit, so the modulo below is
    // defined.
    const std::u16string key = ToUtf16(codeWord);
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(units[i] ^ key[i % key.size()]);
    // The XOR can produce unpaired surrogates, which become U+FFFD here, so a second pass is
    // certain to restore only text from the ASCII branch.
    return FromUtf16(units);
}

}  // namespace game
