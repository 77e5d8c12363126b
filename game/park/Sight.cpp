#include "game/park/Sight.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace game {

glm::vec3 Sight::GetRandomStandPos() {
    const glm::vec3 centre = standCenter ? standCenter->position() : transform().position();
    const float x = engine::Random::Range(-0.5f, 0.51f);
    const float z = engine::Random::Range(-0.3f, 0.31f);
    return centre + glm::vec3(x, 0.0f, z);
}

glm::vec3 Sight::GetLookDirection(glm::vec3 guestPos) const {
    glm::vec3 d = transform().position() - guestPos;
    const float length = glm::length(d);
    d = length > 1e-5f ? d / length : glm::vec3(0.0f);
    if (d == glm::vec3(0.0f)) return glm::vec3(0.0f);
    // Turn about y to the heading, then tilt about x (negative tilts look up), the engine's order
    // for Euler angles; a sight level with the guest gives a plain turn.
    const float pitch = -std::asin(std::clamp(d.y, -1.0f, 1.0f));
    const float yaw = std::atan2(d.x, d.z);
    glm::vec3 euler = glm::degrees(glm::vec3(pitch, yaw, 0.0f));
    for (int i = 0; i < 3; ++i) {
        euler[i] = std::fmod(euler[i], 360.0f);
        if (euler[i] < 0.0f) euler[i] += 360.0f;
        if (euler[i] >= 360.0f) euler[i] = 0.0f;
    }
    return euler;
}

}  // namespace game
