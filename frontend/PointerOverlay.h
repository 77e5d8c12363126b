#pragma once

#include <glm/vec2.hpp>

namespace frontend {

// Something drawn over the game that takes the pointer for itself (the platform's ad and store
// screens). A press it captures, and everything that finger or button does until it lifts, goes
// to it and never reaches the game. Points are screen pixels, origin bottom-left.
class PointerOverlay {
public:
    virtual ~PointerOverlay() = default;

    // Whether a press at this point belongs to the overlay (a modal one takes every press).
    virtual bool CapturesPointerAt(glm::vec2 point) = 0;
    virtual void PointerDown(glm::vec2 point) = 0;
    virtual void PointerMove(glm::vec2 point) { (void)point; }
    virtual void PointerUp(glm::vec2 point) = 0;
    virtual void PointerCancel() {}
};

}  // namespace frontend
