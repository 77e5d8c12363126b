/*
 * Normalises a plane on construction and answers distance and ray queries with dot products; a
 * zero normal makes along zero, so Raycast rejects the ray as parallel.
 */
#include "engine/render/Plane.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace engine {
namespace {

constexpr float kMinNormalLength = 1e-5f;
constexpr float kParallel = 1e-6f;

}  // namespace

Plane::Plane(const glm::vec3& inNormal, const glm::vec3& point) {
    const float length = glm::length(inNormal);
    normal = length > kMinNormalLength ? inNormal / length : glm::vec3(0.0f);
    distance = -glm::dot(normal, point);
}

float Plane::GetDistanceToPoint(const glm::vec3& point) const { return glm::dot(normal, point) + distance; }

bool Plane::Raycast(const Ray& ray, float& enter) const {
    const float along = glm::dot(ray.direction, normal);
    const float from = -glm::dot(ray.origin, normal) - distance;
    if (std::fabs(along) < kParallel) {
        enter = 0.0f;
        return false;
    }
    // Straight down from 5 m above the plane y = 0, from is -5 and along is -1, giving enter 5.
    enter = from / along;
    return enter > 0.0f;
}

}  // namespace engine
