/*
 * Converts between screen points and a widget's own space by way of the widget's GetLocalToWorld
 * matrix. That matrix already ends in screen pixels for screen canvases, so these need no camera,
 * and widgets without a root canvas take the same path. World-space widgets go through the event
 * camera's callbacks and fail when those are absent.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include "engine/ui/EventCamera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint,
                                                              const EventCamera* camera, glm::vec2& localPoint) {
    const glm::mat4 toWorld = rect.GetLocalToWorld();
    // The inverse below divides by the determinant, so a flattened widget has to be turned away
    // first.
    if (std::abs(glm::determinant(toWorld)) < 1e-12f) return false;  // scaled to nothing
    const glm::mat4 toLocal = glm::inverse(toWorld);
    if (rect.onScreenCanvas() || !rect.rootCanvas()) {
        localPoint = glm::vec2(toLocal * glm::vec4(screenPoint, 0.0f, 1.0f));
        return true;
    }
    glm::vec3 origin, direction;
    if (!camera || !camera->screenPointToRay || !camera->screenPointToRay(screenPoint, origin, direction)) return false;
    const glm::vec3 o(toLocal * glm::vec4(origin, 1.0f));
    const glm::vec3 d(toLocal * glm::vec4(direction, 0.0f));
    if (std::abs(d.z) < 1e-9f) return false;
    // In own space the widget lies on z = 0, so o.z = -5 and d.z = 2 meet it at t = 2.5; a
    // negative t lies behind the ray's origin.
    const float t = -o.z / d.z;
    if (t < 0.0f) return false;
    localPoint = glm::vec2(o + d * t);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint,
                                                        const EventCamera* camera) {
    glm::vec2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) && rect.rect().Contains(local);
}

bool RectTransformUtility::WorldToScreenPoint(const RectTransform& rect, glm::vec3 world, const EventCamera* camera,
                                              glm::vec2& screenPoint) {
    if (rect.onScreenCanvas() || !rect.rootCanvas()) {
        screenPoint = glm::vec2(world);
        return true;
    }
    return camera && camera->worldToScreenPoint && camera->worldToScreenPoint(world, screenPoint);
}

}  // namespace engine
