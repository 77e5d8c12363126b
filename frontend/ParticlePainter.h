#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>
#include <imgui.h>

#include "engine/ui/Color.h"

namespace engine {
class ParticleEffect;
struct Particle;
}  // namespace engine

namespace frontend {

class ScreenProjector;

// How an effect's particles look, chosen by the words of its object's name.
enum class ParticleStyle {
    Confetti,  // the default: paper bits that burst up and tumble down
    Sparkle,   // "level", "up", "star", "sparkle", "magic": golden stars that rise and twinkle
    Puff,      // "end", "puff", "smoke", "dust", "poof", "cloud", "arrive": soft white puffs
    Coins,     // "coin", "gold", "money", "cash": little coins thrown up
};

// One particle at its age, in the world.
struct ParticleLook {
    glm::vec3 position{0.0f};  // metres
    float size = 0.1f;         // metres across
    float spin = 0.0f;         // radians
    engine::Color colour;
};

// Draws the particles of every playing engine::ParticleEffect as small coloured billboards over
// the 3D view. The engine only keeps each particle's age and seed; where it flies, how big it is
// and its colour follow from those, so a particle looks the same every time it is drawn.
class ParticlePainter {
public:
    static ParticleStyle StyleFor(const engine::ParticleEffect& effect);
    // The particle's look; `origin` is the effect's position and `scale` its object's size.
    static ParticleLook Look(ParticleStyle style, const glm::vec3& origin, float scale, const engine::Particle& particle);

    // `screenHeight` flips the engine's bottom-left screen points into ImGui's top-left ones.
    void Draw(ImDrawList& target, const std::vector<engine::ParticleEffect*>& effects, const ScreenProjector& projector,
              float screenHeight);
    std::size_t lastDrawnCount() const { return drawn_; }

private:
    std::size_t drawn_ = 0;
};

}  // namespace frontend
