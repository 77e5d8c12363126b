/*
 * Builds left-handed view and projection matrices from the object's transform and the lens fields,
 * and maps points between world and screen with them. ScreenPointToRay inverts the same matrix
 * product that WorldToScreenPoint applies, and the other screen functions measure along its ray.
 * Enabling and disabling cameras maintains the shared Camera::main pointer.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace engine {

void Camera::OnEnable() {
    if (isMain) main = this;
}

void Camera::OnDisable() {
    // Only the current holder clears the pointer, so disabling an earlier camera leaves a later
    // one in place.
    if (main == this) main = nullptr;
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    glm::vec3 eye = t.position();
    return glm::lookAtLH(eye, eye + t.forward(), t.up());
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    if (orthographic) {
        const float halfHeight = orthographicSize;
        const float halfWidth = orthographicSize * aspect;
        // The NO variants map depth to -1..1; ScreenPointToRay depends on that range when it
        // unprojects the near and far ends.
        return glm::orthoLH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClip, farClip);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const {
    float aspect = screenSize.y > 0.0f ? screenSize.x / screenSize.y : 1.0f;
    glm::vec4 clip = ProjectionMatrix(aspect) * ViewMatrix() * glm::vec4(world, 1.0f);
    // Under perspective, w is the depth along the view direction: zero lies in the camera's own
    // plane and cannot be divided by, negative lies behind it.
    if (clip.w == 0.0f) return {0.0f, 0.0f, 0.0f};
    glm::vec3 ndc = glm::vec3(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * screenSize.x, (ndc.y * 0.5f + 0.5f) * screenSize.y, clip.w};
}

Ray Camera::ScreenPointToRay(glm::vec2 screenPoint, glm::vec2 screenSize) const {
    float aspect = screenSize.y > 0.0f ? screenSize.x / screenSize.y : 1.0f;
    glm::mat4 inverse = glm::inverse(ProjectionMatrix(aspect) * ViewMatrix());
    glm::vec2 ndc{screenPoint.x / screenSize.x * 2.0f - 1.0f, screenPoint.y / screenSize.y * 2.0f - 1.0f};
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    glm::vec3 a = glm::vec3(nearPoint) / nearPoint.w;
    glm::vec3 b = glm::vec3(farPoint) / farPoint.w;
    Ray ray;
    ray.direction = glm::normalize(b - a);
    // Perspective rays start at the eye rather than on the near plane, so distances along them
    // count from the camera.
    ray.origin = orthographic ? a : transform().position();
    return ray;
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& p, glm::vec2 screenSize) const {
    Ray ray = ScreenPointToRay({p.x, p.y}, screenSize);
    // An orthographic ray starts on the near plane; the distance counts from the camera's plane.
    float along = orthographic ? p.z - nearClip : p.z;
    return ray.GetPoint(along);
}

bool Camera::ScreenPointToGround(glm::vec2 screenPoint, glm::vec2 screenSize, float planeHeight, glm::vec3& hit) const {
    Ray ray = ScreenPointToRay(screenPoint, screenSize);
    // A nearly horizontal ray would divide by almost zero; hit stays untouched whenever the result
    // is false.
    if (ray.direction.y > -1e-6f && ray.direction.y < 1e-6f) return false;
    // From a height of 10 with direction.y -0.5 and the plane at 0, t is -10 / -0.5 = 20; a
    // negative t puts the plane behind the origin.
    float t = (planeHeight - ray.origin.y) / ray.direction.y;
    if (t < 0.0f) return false;
    hit = ray.GetPoint(t);
    return true;
}

}  // namespace engine
