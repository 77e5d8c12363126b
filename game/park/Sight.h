#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {
class Transform;
}

namespace game {

// A sight in a food area: guests stand around its stand centre, turn to look at the sight
// itself (this object's position) and jump.
class Sight : public engine::Component {
public:
    engine::Transform* standCenter = nullptr;  // centre of the standing area in front of the sight

    // The stand centre moved by up to about half a unit across (x) and a third of a unit deep (z).
    glm::vec3 GetRandomStandPos();
    // Euler angles in degrees, each in [0, 360), of the rotation looking from `guestPos` to the sight.
    glm::vec3 GetLookDirection(glm::vec3 guestPos) const;
};

}  // namespace game
