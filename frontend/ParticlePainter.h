#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>
#include <imgui.h>

#include "engine/anim/EffectStyle.h"
#include "engine/ui/Color.h"

namespace engine {
class ParticleEffect;
struct Particle;
}  // namespace engine

namespace frontend {

class ScreenProjector;

using engine::ParticleStyle;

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
