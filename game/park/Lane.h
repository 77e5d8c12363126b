#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace game {

// The visible lane pieces of a booth's line; more are shown as the line grows.
class Lane : public engine::Component {
public:
    std::vector<engine::GameObject*> laneList;  // in the order they are shown

    // Shows pieces 0 to count - 1; never hides one.
    void UpdateLaneSize(int count);
    void MaxOutLaneSize();
};

}  // namespace game
