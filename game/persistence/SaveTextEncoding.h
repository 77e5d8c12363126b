#pragma once

#include <string>
#include <string_view>

namespace game {

// Text forms of the save file. The game writes UTF-8 without a byte-order mark; files written
// by other tools are read by their byte-order mark, like any text reader would.
class SaveTextEncoding {
public:
    // The file's bytes as UTF-8: a UTF-8 mark is dropped, UTF-16 (little or big endian, by its
    // mark) is converted, and every byte sequence that is not valid becomes U+FFFD.
    static std::string DecodeFileText(std::string_view bytes);

    // Character i of the result is character i of `text` XOR character (i mod length) of
    // `codeWord`, both taken as 16-bit character codes (UTF-16). Both are UTF-8; ASCII text
    // with an ASCII code word stays ASCII and is its own inverse. An empty code word changes
    // nothing.
    static std::string XorCharacters(std::string_view text, std::string_view codeWord);
};

}  // namespace game
