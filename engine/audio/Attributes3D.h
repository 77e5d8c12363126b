#pragma once

#include <glm/vec3.hpp>

namespace engine {

// Where a sound or the listener is in the world, in metres, and which way it faces.
struct Attributes3D {
    glm::vec3 position{0.0f};               // metres, world space
    glm::vec3 velocity{0.0f};               // metres per second; kept for callers, not used for pitch
    glm::vec3 forward{0.0f, 0.0f, 1.0f};    // unit vector
    glm::vec3 up{0.0f, 1.0f, 0.0f};         // unit vector
};

}  // namespace engine
