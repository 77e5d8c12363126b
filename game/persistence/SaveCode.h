#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/persistence/GameData.h"

namespace game {

// A whole save as one line of text that moves a park from one device to another:
// "PARK.<version>.<the save's JSON in base64url>.<CRC-32 of what comes before, 8 hex digits>".
// Every character is URL-safe (letters, digits, '-', '_', '.'), so the line survives a copy
// into a chat, a mail or an address bar.
//
// Reading a code checks, in order: its shape, its version (a newer game's code is refused), its
// checksum (a truncated or altered code is refused), its JSON, and that every record and value
// is there and in range, and within what a game can reach: gold and gems within SaveDataLimits,
// experience within its level's range. A code that fails any of them is refused with a message
// a player can read, and nothing is changed.
class SaveCode {
public:
    static constexpr const char* kPrefix = "PARK";
    static constexpr int kVersion = 1;

    struct Decoded {
        std::optional<GameData> data;  // the park, when the code is good
        std::string error;             // why it was refused, when it is not
    };

    static std::string Encode(const GameData& data);
    static Decoded Decode(std::string_view code);

    // Base64 with the URL-safe alphabet ('-' and '_'), no padding.
    static std::string Base64Url(std::string_view bytes);
    static std::optional<std::string> FromBase64Url(std::string_view text);
    static unsigned long Crc32(std::string_view bytes);
};

}  // namespace game
