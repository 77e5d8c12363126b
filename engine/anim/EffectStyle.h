#pragma once

#include <cstdint>

namespace engine {

// How the frontend draws a particle effect's particles. Set by whoever builds the effect.
enum class ParticleStyle : std::uint8_t {
    Confetti,  // paper bits that burst up and tumble down
    Sparkle,   // golden stars that rise and twinkle
    Puff,      // soft puffs where a walk ended
    Coins,     // little coins thrown up
};
inline constexpr int kParticleStyleCount = static_cast<int>(ParticleStyle::Coins) + 1;

// What the frontend draws for a skeletal-animation stand-in (there are no skeleton files: each
// animation is drawn as an effect of this kind in the object's rectangle).
enum class SkeletonStyle : std::uint8_t {
    Loading,     // the loading screen, covering the screen while it shows
    Transition,  // an iris opening onto the scene
    CoinBurst,   // coins flying out
    Prize,       // rays and sparkles around a prize
    TapRipple,   // a ring spreading from a tap
    Sparkle,     // a short burst of sparkles
};
inline constexpr int kSkeletonStyleCount = static_cast<int>(SkeletonStyle::Sparkle) + 1;

}  // namespace engine
