#pragma once

#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

struct EventCamera;

// One finger (or the mouse) as the UI sees it, from press to release.
struct PointerEventData {
    int pointerId = -1;              // the finger id; -1 the mouse when it is not a finger
    glm::vec2 position{0.0f};        // screen pixels, origin bottom-left
    glm::vec2 delta{0.0f};           // pixels moved since the last event
    glm::vec2 scrollDelta{0.0f};     // wheel steps of a scroll event; y > 0 is wheel up
    glm::vec2 pressPosition{0.0f};
    RaycastResult pointerCurrentRaycast;  // top-most widget under `position`
    RaycastResult pointerPressRaycast;    // top-most widget where it went down
    Ref<GameObject> pointerPress;    // the object that took the press (a button), if any
    Ref<GameObject> rawPointerPress; // the widget that was hit at the press
    Ref<GameObject> pointerDrag;     // the object that takes drags (a scroll view, a slider), if any
    bool eligibleForClick = false;   // cleared when a drag takes over the press
    bool dragging = false;
    bool useDragThreshold = true;    // a slider starts dragging at once
    int clickCount = 0;
    double clickTime = 0.0;          // real time of the press, s
    // Set when the press is on a world-space canvas, for turning screen points into widget space.
    const EventCamera* eventCamera = nullptr;
};

}  // namespace engine
