/*
 * Formats an id as text and folds it into a hash, both from the same four words.
 */
#include "engine/audio/Guid.h"

#include <cstdio>

namespace engine {

std::string Guid::ToString() const {
    // The text takes 38 characters and a terminator.
    char text[40];
    // The middle words are split in half: a data2 of 0x12345678 prints as 1234-5678. The low half
    // of data3 runs on into data4 to form the last twelve digits.
    std::snprintf(text, sizeof text, "{%08x-%04x-%04x-%04x-%04x%08x}", static_cast<unsigned>(data1),
                  static_cast<unsigned>(data2 >> 16), static_cast<unsigned>(data2 & 0xFFFFu),
                  static_cast<unsigned>(data3 >> 16), static_cast<unsigned>(data3 & 0xFFFFu),
                  static_cast<unsigned>(data4));
    return text;
}

std::size_t GuidHash::operator()(const Guid& guid) const {
    // The ids are random already; folding the words keeps every bit in play.
    std::uint64_t high = (static_cast<std::uint64_t>(guid.data1) << 32) | guid.data2;
    std::uint64_t low = (static_cast<std::uint64_t>(guid.data3) << 32) | guid.data4;
    // Multiplying by an odd constant loses no bits of the low half, and keeps ids with two equal
    // halves from all hashing to zero.
    return static_cast<std::size_t>(high ^ (low * 0x9E3779B97F4A7C15ull));
}

}  // namespace engine
