#pragma once

#include <glm/vec2.hpp>

namespace engine {

// Where a finger is in its life. A touch is Began for exactly one frame, Moved in the frames it
// moved, Stationary in the frames it did not, and Ended or Canceled in its last frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen as seen by the current frame.
struct Touch {
    int fingerId = -1;                  // stable for the life of the touch; the mouse finger is 0
    glm::vec2 position{0.0f};           // screen pixels, origin at the bottom-left corner, y up
    glm::vec2 rawPosition{0.0f};        // where the touch began, screen pixels
    glm::vec2 deltaPosition{0.0f};      // pixels moved since the previous frame
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Canceled;
};

}  // namespace engine
