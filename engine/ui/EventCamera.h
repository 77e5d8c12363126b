#pragma once

#include <functional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

// How the UI sees the 3D view, for world-space canvases: the camera owner fills these in
// (EventSystem::eventCamera). Without them world-space widgets are drawn but not touched.
struct EventCamera {
    // The ray through a screen point (pixels, origin bottom-left); false when there is none.
    std::function<bool(glm::vec2 screenPoint, glm::vec3& origin, glm::vec3& direction)> screenPointToRay;
    // The screen point of a world position; false when it is behind the camera.
    std::function<bool(glm::vec3 world, glm::vec2& screenPoint)> worldToScreenPoint;

    explicit operator bool() const { return static_cast<bool>(screenPointToRay); }
};

}  // namespace engine
