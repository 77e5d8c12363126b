#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Camera;
}

namespace frontend {

// The camera's world-to-screen mapping for one frame, the same as Camera::WorldToScreenPoint
// but with the matrices worked out once, since world-space widgets map every vertex.
class ScreenProjector {
public:
    ScreenProjector() = default;
    ScreenProjector(const engine::Camera& camera, glm::vec2 screenSize);

    bool valid() const { return valid_; }
    glm::vec2 screenSize() const { return screenSize_; }
    // Screen pixels (origin bottom-left) in x and y, distance along the view in z: as
    // Camera::WorldToScreenPoint gives them.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // Whether the point lies in front of the near plane.
    bool InFront(const glm::vec3& world) const;
    float nearClip() const { return near_; }
    // How many pixels one metre facing the camera covers at `depth` metres along the view.
    float PixelsPerMetre(float depth) const { return depth > 1e-4f ? focalPixels_ / depth : 0.0f; }

private:
    glm::mat4 viewProjection_{1.0f};
    glm::vec2 screenSize_{1.0f};
    float near_ = 0.3f;
    float focalPixels_ = 1.0f;
    bool valid_ = false;
};

}  // namespace frontend
