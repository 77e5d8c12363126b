/*
 * Turns each live particle's age and seed into a position, size, spin and colour, and draws it as
 * flat shapes in an ImGui draw list. Draw walks the effects, picks a style and scale for each,
 * asks Look for every particle's state, projects that to the screen and paints the style's shape.
 * Look stores nothing between frames: motion is a closed formula of age, and random traits are
 * hashed from the seed. The only state kept is the count of particles drawn in the latest call.
 */
#include "frontend/ParticlePainter.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/ParticleEffect.h"
#include "engine/core/BitMix.h"
#include "engine/core/GameObject.h"
#include "frontend/LocalDrawList.h"
#include "frontend/ScreenProjector.h"
#include "frontend/SpritePainter.h"

namespace frontend {

namespace {

constexpr float kPi = 3.14159265f;

// The n-th random number in [0, 1) of a particle.
float Unit(std::uint32_t seed, std::uint32_t n) {
    // Dropping the low 8 bits leaves a 24-bit integer, which a float holds exactly. Divided by
    // 2^24, the largest result is 16777215/16777216, so 1.0 is never reached.
    return static_cast<float>(engine::MixBits(seed * 0x9E3779B9U + n * 0x85EBCA6BU + 1U) >> 8) / 16777216.0f;
}

// Look picks from this table with a fixed modulus of 7, and from kSparkle with 4, so a change in
// either length must be matched there.
const engine::Color kConfetti[] = {
    {0.96f, 0.33f, 0.31f}, {1.0f, 0.79f, 0.16f}, {0.4f, 0.73f, 0.42f}, {0.26f, 0.65f, 0.96f},
    {0.67f, 0.28f, 0.74f}, {1.0f, 0.6f, 0.15f},  {0.93f, 0.25f, 0.48f},
};
const engine::Color kSparkle[] = {{1.0f, 0.84f, 0.3f}, {1.0f, 0.95f, 0.6f}, {1.0f, 1.0f, 1.0f}, {1.0f, 0.7f, 0.2f}};

}  // namespace

// A style number at or above the engine's count falls back to Confetti, so Look and Draw get a
// style their switches handle.
ParticleStyle ParticlePainter::StyleFor(const engine::ParticleEffect& effect) {
    return static_cast<int>(effect.style) < engine::kParticleStyleCount ? effect.style : ParticleStyle::Confetti;
}

// Each trait of a particle uses its own index n in Unit, so heading, speed and size vary
// independently. Changing an index or a formula changes how existing seeds look, but never makes a
// particle jump between frames.
ParticleLook ParticlePainter::Look(ParticleStyle style, const glm::vec3& origin, float scale,
                                   const engine::Particle& particle) {
    const std::uint32_t seed = particle.seed;
    const float t = std::max(particle.age, 0.0f);
    // The floor keeps the division below defined for a particle with a zero lifetime.
    const float life = std::max(particle.lifetime, 1e-3f);
    const float f = std::clamp(t / life, 0.0f, 1.0f);  // 0 at birth, 1 at death
    const float heading = Unit(seed, 0) * 2.0f * kPi;
    ParticleLook look;
    switch (style) {
        case ParticleStyle::Confetti:
        case ParticleStyle::Coins: {
            const float tilt = Unit(seed, 1) * 0.6f;  // up to ~35 degrees from straight up
            const float speed = (3.0f + Unit(seed, 2) * 2.5f) * scale;
            const glm::vec3 dir(std::cos(heading) * std::sin(tilt), std::cos(tilt), std::sin(heading) * std::sin(tilt));
            const float gravity = 7.0f * scale;
            // Straight flight along dir plus the usual fall of half gravity times time squared.
            // Speed and gravity both grow with scale, so a larger effect traces the same arc, only
            // bigger.
            look.position = origin + dir * speed * t - glm::vec3(0.0f, 0.5f * gravity * t * t, 0.0f);
            look.size = (style == ParticleStyle::Coins ? 0.22f : 0.12f + Unit(seed, 3) * 0.1f) * scale;
            look.spin = Unit(seed, 4) * 2.0f * kPi + t * (4.0f + Unit(seed, 5) * 6.0f);
            look.colour = style == ParticleStyle::Coins ? engine::Color(1, 1, 1) : kConfetti[engine::MixBits(seed) % 7];
            // Opaque for the first three quarters of life, then a linear fade: at f = 0.9 alpha is
            // 1 - 0.15 / 0.25 = 0.4.
            look.colour.a = f < 0.75f ? 1.0f : 1.0f - (f - 0.75f) / 0.25f;
            break;
        }
        case ParticleStyle::Sparkle: {
            const float radius = (0.3f + Unit(seed, 1) * 0.7f) * scale;
            const float rise = (1.2f + Unit(seed, 2) * 1.6f) * scale;
            const float swirl = heading + t * 1.5f;
            // The circle widens from 0.4 to 1.4 times radius over the life, while the height
            // climbs steadily.
            look.position = origin + glm::vec3(std::cos(swirl) * radius * (0.4f + f), rise * t,
                                               std::sin(swirl) * radius * (0.4f + f));
            const float twinkle = 0.6f + 0.4f * std::sin(t * 18.0f + Unit(seed, 3) * 6.0f);
            look.size = (0.14f + Unit(seed, 4) * 0.12f) * scale * twinkle;
            look.spin = t * 2.0f;
            look.colour = kSparkle[engine::MixBits(seed) % 4];
            // Invisible at birth, brightest at half life and gone again at death, so sparkles
            // neither pop in nor vanish abruptly.
            look.colour.a = std::sin(f * kPi);
            break;
        }
        case ParticleStyle::Puff: {
            // Dust kicked up at the feet: sandy, low, small, gone quickly (a big white cloud
            // at head height read as a blank bubble over the guests).
            const float speed = (0.6f + Unit(seed, 1) * 0.6f) * scale;
            // Starts at the full speed and slows evenly to a stop at death. At f = 0.5 it has
            // covered 1 - 0.25 = 75% of its path, whose full length is speed * life / 2.
            const float travel = speed * life * (1.0f - (1.0f - f) * (1.0f - f)) * 0.5f;  // slows down
            look.position = origin + glm::vec3(std::cos(heading) * travel, (0.04f + 0.2f * f) * scale,
                                               std::sin(heading) * travel);
            look.size = (0.1f + 0.2f * f + Unit(seed, 2) * 0.06f) * scale;
            const float shade = 0.9f + Unit(seed, 3) * 0.1f;
            look.colour = engine::Color(0.84f * shade, 0.74f * shade, 0.56f * shade, 0.6f * (1.0f - f) * (1.0f - f));
            break;
        }
    }
    return look;
}

void ParticlePainter::Draw(ImDrawList& target, const std::vector<engine::ParticleEffect*>& effects,
                           const ScreenProjector& projector, float screenHeight) {
    drawn_ = 0;
    if (!projector.valid()) return;
    for (const engine::ParticleEffect* effect : effects) {
        if (effect->particles().empty()) continue;
        const ParticleStyle style = StyleFor(*effect);
        const engine::Transform& transform = effect->transform();
        const glm::vec3 origin = transform.position();
        const glm::vec3 lossy = transform.lossyScale();
        // The largest axis sets one uniform scale. The absolute value copes with mirrored objects,
        // and the floor keeps sizes above zero.
        const float scale = std::max({std::abs(lossy.x), std::abs(lossy.y), std::abs(lossy.z), 1e-3f});
        for (const engine::Particle& particle : effect->particles()) {
            const ParticleLook look = Look(style, origin, scale, particle);
            // Skipped particles are not counted in drawn_; points behind the camera have no usable
            // screen position.
            if (look.colour.a <= 0.01f || !projector.InFront(look.position)) continue;
            const glm::vec3 s = projector.WorldToScreenPoint(look.position);
            // Size is measured across, hence the half. The one pixel minimum keeps distant
            // particles visible.
            const float radius = std::max(look.size * projector.PixelsPerMetre(s.z) * 0.5f, 1.0f);
            const ImVec2 c(s.x, screenHeight - s.y);
            const engine::Color& k = look.colour;
            const ImU32 colour = PackColour(k.r, k.g, k.b, k.a);
            switch (style) {
                case ParticleStyle::Confetti: {
                    // A paper bit: a rectangle that flips as it tumbles.
                    const float flip = std::abs(std::cos(look.spin * 0.7f));
                    const float cs = std::cos(look.spin), sn = std::sin(look.spin);
                    const float hw = radius, hh = radius * (0.35f + 0.65f * flip) * 0.6f;
                    auto at = [&](float x, float y) { return ImVec2(c.x + x * cs - y * sn, c.y + x * sn + y * cs); };
                    target.AddQuadFilled(at(-hw, -hh), at(hw, -hh), at(hw, hh), at(-hw, hh), colour);
                    break;
                }
                case ParticleStyle::Sparkle: {
                    // Two slim diamonds, one upright and one lying flat, cross to form a
                    // four-pointed star.
                    const float thin = radius * 0.28f;
                    target.AddQuadFilled(ImVec2(c.x, c.y - radius), ImVec2(c.x + thin, c.y), ImVec2(c.x, c.y + radius),
                                         ImVec2(c.x - thin, c.y), colour);
                    target.AddQuadFilled(ImVec2(c.x - radius, c.y), ImVec2(c.x, c.y - thin), ImVec2(c.x + radius, c.y),
                                         ImVec2(c.x, c.y + thin), colour);
                    break;
                }
                case ParticleStyle::Puff: target.AddCircleFilled(c, radius, colour, 14); break;
                case ParticleStyle::Coins:
                    // A dark disc with a smaller bright one on top leaves a rim. Coins take only
                    // their alpha from the look.
                    target.AddCircleFilled(c, radius, PackColour(0.72f, 0.47f, 0.12f, k.a), 14);
                    target.AddCircleFilled(c, radius * 0.82f, PackColour(1.0f, 0.78f, 0.2f, k.a), 14);
                    break;
            }
            ++drawn_;
        }
    }
}

}  // namespace frontend
