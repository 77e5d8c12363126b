#pragma once

#include <cstdint>

namespace engine {

// A well-mixed 32-bit hash: neighbouring inputs give unrelated outputs. Particles use it for
// their seeds, and the frontend to derive each particle's look from its seed.
constexpr std::uint32_t MixBits(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

}  // namespace engine
