#pragma once

#include <glm/vec3.hpp>

#include "engine/render/Ray.h"

namespace engine {

// An infinite plane: the points p with dot(normal, p) + distance = 0.
struct Plane {
    glm::vec3 normal{0.0f, 1.0f, 0.0f};  // unit length, or zero for a plane nothing hits
    float distance = 0.0f;               // metres, from the origin along -normal

    Plane() = default;
    // The plane through `point` facing `normal`; a normal shorter than 1e-5 gives a plane that
    // no ray hits, rather than one facing an arbitrary way.
    Plane(const glm::vec3& inNormal, const glm::vec3& point);

    float GetDistanceToPoint(const glm::vec3& point) const;
    // Whether the ray meets the plane in front of its origin; `enter` is the distance along the
    // ray (0 when it runs parallel, negative when the plane lies behind it).
    bool Raycast(const Ray& ray, float& enter) const;
};

}  // namespace engine
