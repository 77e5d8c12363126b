/*
 * Packs a save into one line of text that can be copied about, and reads such a line back
 * strictly. Encode joins a prefix, a version, the compact JSON in base64url and a CRC-32 of all
 * that, separated by dots. Decode takes the same steps backwards, cheapest test first, and then
 * compares the JSON as given with what the game reads out of it. Where loading a save file would
 * correct a value, a code is turned down with the name of the field.
 */
#include "game/persistence/SaveCode.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/persistence/SaveDataLimits.h"
#include "game/persistence/SaveFieldReader.h"

namespace game {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

std::string Hex8(unsigned long value) {
    // The mask matters where unsigned long has 64 bits; with the zero padding it gives exactly the
    // 8 digits Decode demands, so 0xab becomes "000000ab".
    char text[16];
    std::snprintf(text, sizeof text, "%08lx", value & 0xffffffffUL);
    return text;
}

// Empty parts are kept: "a..b" gives "a", "" and "b", and empty text gives one empty part, so the
// first part can always be looked at. The parts point into `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == separator) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// The first place where `given` differs from what the game read out of it (a value brought back
// into range, a record or key missing, a value of the wrong kind); empty when they agree.
std::string FirstDifference(const nlohmann::json& given, const nlohmann::json& read, const std::string& path) {
    // The walk follows the keys of `read`, so a key the game does not know is not reported.
    if (read.is_object()) {
        if (!given.is_object()) return path.empty() ? "the save" : path;
        for (const auto& [key, value] : read.items()) {
            const std::string at = path.empty() ? key : path + "." + key;
            if (!given.contains(key)) return at;
            std::string difference = FirstDifference(given.at(key), value, at);
            if (!difference.empty()) return difference;
        }
        return {};
    }
    if (read.is_array()) {
        // Equal sizes must be settled before the loop, since given[i] on a constant array does not
        // check its bounds.
        if (!given.is_array() || given.size() != read.size()) return path;
        for (std::size_t i = 0; i < read.size(); ++i) {
            std::string difference = FirstDifference(given[i], read[i], path + "[" + std::to_string(i) + "]");
            if (!difference.empty()) return difference;
        }
        return {};
    }
    // The tolerance is 1e-6 up to a size of 1 and grows with the value above it: a read value of
    // 2000000 allows a gap of 2. Stars given as -2 and read as 0 differ by 2 against 1e-6, so
    // "franchise.stars" is returned.
    if (read.is_number()) {
        if (!given.is_number()) return path;
        const double a = given.get<double>(), b = read.get<double>();
        // Single-precision fields read back a little rounded.
        return std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(b)) ? std::string() : path;
    }
    return given == read ? std::string() : path;
}

}  // namespace

// Three bytes make four characters. A rest of one or two bytes makes two or three, with zero bits
// filling the last one and no "=" padding: "Hi" (0x48 0x69) splits into 18, 6 and 36, which gives
// "SGk".
std::string SaveCode::Base64Url(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1]) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        for (int shift = 18; shift >= 0; shift -= 6) out += kAlphabet[(v >> shift) & 63];
    }
    if (i + 1 == bytes.size()) {
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
    } else if (i + 2 == bytes.size()) {
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
    }
    return out;
}

// Collects six bits per character and emits a byte as soon as eight are there. The filler bits at
// the end are dropped: "SA" holds 12 bits, of which the first 8 give 0x48 and 4 are left over. A
// character outside the alphabet, "=" included, fails the whole text.
std::optional<std::string> SaveCode::FromBase64Url(std::string_view text) {
    if (text.size() % 4 == 1) return std::nullopt;  // no whole byte ends there
    std::array<int, 256> value{};
    value.fill(-1);
    for (int i = 0; i < 64; ++i) value[static_cast<unsigned char>(kAlphabet[i])] = i;
    std::string out;
    unsigned buffer = 0;
    int bits = 0;
    for (char c : text) {
        const int v = value[static_cast<unsigned char>(c)];
        if (v < 0) return std::nullopt;
        buffer = (buffer << 6 | static_cast<unsigned>(v)) & 0xffffff;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((buffer >> bits) & 0xff);
        }
    }
    return out;
}

unsigned long SaveCode::Crc32(std::string_view bytes) {
    // A byte at a time through the table of the eight bit steps (the save is checked on every
    // write).
    static constexpr std::array<std::uint32_t, 256> kTable = [] {
        std::array<std::uint32_t, 256> table{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t crc = n;
            // The subtraction gives all ones when the low bit is set and zero otherwise, so the
            // polynomial is applied without a branch.
            for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
            table[n] = crc;
        }
        return table;
    }();
    std::uint32_t crc = 0xffffffffu;
    for (char c : bytes) crc = (crc >> 8) ^ kTable[(crc ^ static_cast<unsigned char>(c)) & 0xffu];
    return static_cast<unsigned long>(crc ^ 0xffffffffu);
}

std::string SaveCode::Encode(const GameData& data) {
    // The base64url alphabet has no dot, so the JSON stays a single part when Decode splits the
    // line. The checksum covers the prefix and version as well.
    const std::string body =
        std::string(kPrefix) + "." + std::to_string(kVersion) + "." + Base64Url(nlohmann::ordered_json(data).dump());
    return body + "." + Hex8(Crc32(body));
}

SaveCode::Decoded SaveCode::Decode(std::string_view code) {
    Decoded result;
    code = Trim(code);
    if (code.empty()) {
        result.error = "There is no save code to read";
        return result;
    }
    const std::vector<std::string_view> parts = Split(code, '.');
    if (parts[0] != kPrefix) {
        result.error = "This is not a park save code";
        return result;
    }
    if (parts.size() != 4 || parts[1].empty() || parts[3].size() != 8) {
        result.error = "The save code is incomplete: copy the whole line";
        return result;
    }
    int version = 0;
    for (char c : parts[1]) {
        // The bound is tested before the next digit is added, so the number cannot overflow:
        // 100000 may still grow to 1000009, and a further digit is refused.
        if (c < '0' || c > '9' || version > 100000) {
            result.error = "The save code is damaged";
            return result;
        }
        version = version * 10 + (c - '0');
    }
    // Tested ahead of the checksum, so that a code from a newer game is reported as such.
    if (version > kVersion) {
        result.error = "This save code comes from a newer version of the game (code version " + std::to_string(version) +
                       ", this game reads " + std::to_string(kVersion) + ")";
        return result;
    }
    if (version < 1) {
        result.error = "The save code is damaged";
        return result;
    }
    // Everything before the last dot, the same text Encode summed: the 8 checksum digits and their
    // dot are cut off. The comparison is by text, so the digits must be lower case.
    const std::string_view body = code.substr(0, code.size() - parts[3].size() - 1);
    if (Hex8(Crc32(body)) != parts[3]) {
        result.error = "The save code is damaged or incomplete: its checksum does not match";
        return result;
    }
    const std::optional<std::string> json = FromBase64Url(parts[2]);
    nlohmann::json given;
    try {
        if (!json) throw std::runtime_error("not base64");
        // The untouched values are kept beside the corrected ones, because FromJsonText brings
        // values into range without failing.
        given = nlohmann::json::parse(*json);
        GameData data = GameData::FromJsonText(*json);
        // The game brings values back into range as it reads them; a code must need none of that.
        std::string difference = FirstDifference(given, nlohmann::json(nlohmann::ordered_json(data)), "");
        // A park moved in starts with what it has: no debt and no experience below nothing.
        if (difference.empty() && !(data.playerData.gold >= 0.0)) difference = "playerData.gold";
        if (difference.empty() && !(data.playerData.gem >= 0.0)) difference = "playerData.gem";
        // Nor more than any game can gather: amounts within the tables, experience within its level.
        const SaveDataLimits& limits = SaveDataLimits::Get();
        // Depends on the level read from this same code; the level itself has already been through
        // the comparison above.
        const SaveDataLimits::Range experience = limits.ExperienceOf(data.playerData.level);
        if (difference.empty() && !(data.playerData.gold <= limits.maxGold)) difference = "playerData.gold";
        if (difference.empty() && !(data.playerData.gem <= limits.maxGem)) difference = "playerData.gem";
        // Written as negated tests, here and above, so that a NaN, for which every comparison is
        // false, is refused too.
        if (difference.empty() && !(data.playerData.exp >= experience.low && data.playerData.exp <= experience.high))
            difference = "playerData.exp";
        if (!difference.empty()) {
            result.error = "The save code holds a value the game cannot take (" + difference + ")";
            return result;
        }
        // Reached only when every check has passed; the other ways out set an error and assign no
        // park.
        result.data = std::move(data);
    } catch (const std::exception&) {
        result.error = "The save code is damaged: its park cannot be read";
    }
    return result;
}

}  // namespace game
