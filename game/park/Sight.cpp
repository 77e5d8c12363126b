#include "game/park/Sight.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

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
    glm::quat look(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    // Straight above or below there is no heading to look along; the identity is as good as any.
    if (length > 1e-5f && glm::length(glm::cross(up, d / length)) > 1e-5f) {
        d /= length;
        // Our forward is +Z (left-handed), as the engine's LookAt.
        look = glm::quatLookAtLH(d, up);
    }
    glm::vec3 euler = glm::degrees(glm::eulerAngles(look));
    for (int i = 0; i < 3; ++i) {
        euler[i] = std::fmod(euler[i], 360.0f);
        if (euler[i] < 0.0f) euler[i] += 360.0f;
        if (euler[i] >= 360.0f) euler[i] = 0.0f;
    }
    return euler;
}

}  // namespace game
