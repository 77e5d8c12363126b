/*
 * Maps world points to screen pixels with a matrix the constructor works out once from the camera;
 * later camera changes are not seen, so it must be rebuilt for them.
 */
#include "frontend/ScreenProjector.h"

#include <cmath>

#include <glm/trigonometric.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Camera.h"

namespace frontend {

ScreenProjector::ScreenProjector(const engine::Camera& camera, glm::vec2 screenSize)
    : screenSize_(screenSize), near_(camera.nearClip) {
    const float aspect = screenSize.y > 0.0f ? screenSize.x / screenSize.y : 1.0f;
    viewProjection_ = camera.ProjectionMatrix(aspect) * camera.ViewMatrix();
    const float halfAngle = glm::radians(camera.fieldOfView) * 0.5f;
    // Pixels per metre at depth 1: a height of 1000 with a 90 degree field of view gives 500 / tan
    // 45 = 500.
    focalPixels_ = halfAngle > 1e-4f ? screenSize.y * 0.5f / std::tan(halfAngle) : 1.0f;
    valid_ = screenSize.x > 0.0f && screenSize.y > 0.0f;
}

glm::vec3 ScreenProjector::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec4 clip = viewProjection_ * glm::vec4(world, 1.0f);
    if (clip.w == 0.0f) return {0.0f, 0.0f, 0.0f};
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    // Behind the camera w is negative and x and y come out mirrored, so InFront should be asked
    // first.
    return {(ndc.x * 0.5f + 0.5f) * screenSize_.x, (ndc.y * 0.5f + 0.5f) * screenSize_.y, clip.w};
}

bool ScreenProjector::InFront(const glm::vec3& world) const {
    return (viewProjection_ * glm::vec4(world, 1.0f)).w > near_;
}

}  // namespace frontend
