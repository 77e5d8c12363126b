#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {

class Canvas;
class Graphic;

// One widget under a screen point.
struct RaycastResult {
    Ref<GameObject> gameObject;   // the object of the widget that was hit
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;           // the canvas it sorts with
    float distance = 0.0f;        // along the camera ray, world-space widgets only
    int sortingOrder = 0;
    int depth = 0;                // draw position within its canvas; higher is on top
    glm::vec2 screenPosition{0.0f};
    glm::vec3 worldPosition{0.0f};  // the hit point, in the space of RectTransform::GetLocalToWorld

    bool isValid() const { return static_cast<bool>(gameObject); }
};

}  // namespace engine
