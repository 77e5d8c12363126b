#pragma once

#include <cstdint>

namespace engine {

// A small, fast, seedable generator (xoshiro128**) with the range rules the game relies on:
// integer ranges exclude the maximum, float ranges include both ends. Same seed, same sequence,
// on every machine.
class RandomGenerator {
public:
    explicit RandomGenerator(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);

    std::uint32_t NextUInt();
    // [min, max); returns min when max <= min.
    int Range(int min, int max);
    // [min, max], both ends included; min when max <= min.
    float Range(float min, float max);
    // [0, 1], both ends included.
    float Value();

private:
    std::uint32_t state_[4] = {};
};

// The engine's shared generator, seeded by the Engine from its configuration.
class Random {
public:
    static void InitState(std::uint64_t seed) { Generator().Seed(seed); }
    static int Range(int min, int max) { return Generator().Range(min, max); }
    static float Range(float min, float max) { return Generator().Range(min, max); }
    static float value() { return Generator().Value(); }
    static RandomGenerator& Generator();
};

}  // namespace engine
