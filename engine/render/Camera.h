#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/render/Ray.h"

namespace engine {

// A perspective (or orthographic) camera on its object's transform (looking along the object's +Z).
// The frontend renders from `Camera::main`; game code turns world points into screen points
// through it, the same way with or without a window.
class Camera : public Component {
public:
    static inline Camera* main = nullptr;

    float fieldOfView = 40.0f;   // degrees, vertical; perspective only
    bool orthographic = false;   // parallel projection instead of perspective
    float orthographicSize = 5.0f;  // metres, half the view's height; orthographic only
    float nearClip = 0.3f;       // metres
    float farClip = 500.0f;      // metres
    glm::vec4 backgroundColour{0.53f, 0.78f, 0.93f, 1.0f};
    bool isMain = true;          // becomes Camera::main when enabled

    void OnEnable() override;
    void OnDisable() override;

    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;
    // Screen points are pixels with the origin at the bottom-left, as touches are.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const;
    // The ray from the camera through the screen point: from the eye (perspective) or from the
    // near plane (orthographic), into the view.
    Ray ScreenPointToRay(glm::vec2 screenPoint, glm::vec2 screenSize) const;
    // A point on the ray through the screen point at `distance` metres from the camera.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screenPointAndDistance, glm::vec2 screenSize) const;
    // Where the ray through the screen point meets the horizontal plane y = planeHeight.
    bool ScreenPointToGround(glm::vec2 screenPoint, glm::vec2 screenSize, float planeHeight, glm::vec3& hit) const;
};

}  // namespace engine
