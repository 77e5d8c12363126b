#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class RectTransform;
struct EventCamera;

// Conversions between screen points and widget space.
class RectTransformUtility {
public:
    // The point of `rect`'s own space (pivot at the origin) under a screen point. Widgets on
    // world-space canvases need the camera; false when there is none or the ray misses the plane.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint,
                                                   const EventCamera* camera, glm::vec2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint,
                                             const EventCamera* camera);
    // The screen point of a point in the space of RectTransform::GetLocalToWorld: the point itself
    // for screen canvases, the camera's projection for world-space ones.
    static bool WorldToScreenPoint(const RectTransform& rect, glm::vec3 world, const EventCamera* camera,
                                   glm::vec2& screenPoint);
};

}  // namespace engine
