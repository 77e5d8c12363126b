#pragma once

#include <glm/vec3.hpp>

namespace engine {

// A box that agents cannot enter (a building, a stall, a fence), turned about the vertical axis.
// It removes the ground it stands on, from its bottom (less the climb height) to its top; ground
// far enough above or below it stays walkable.
struct NavObstacle {
    glm::vec3 center{0.0f};        // units, world position of the box centre
    glm::vec3 halfExtents{0.5f};   // units, half the size along its own x, y, z
    float yawDegrees = 0.0f;       // degrees about the world y axis, turning the box as glm::rotate(yaw, {0, 1, 0}) does
};

}  // namespace engine
