#pragma once

#include "engine/core/Component.h"

namespace game {

class MyAIPath;

// A chef figure behind a stall. Its number follows the stall level; it waits for tasks that
// nothing hands out yet, so it stays at its post.
class Chef : public engine::Component {
public:
    enum class State : int {
        WaitingForNextTask = 0,
        ExecutingTask = 1,
    };

    bool isAvailable = true;
    MyAIPath* AI = nullptr;  // the figure's path agent, if it has one; found on the first frame
    State state = State::WaitingForNextTask;
    float waitingTimer = 0.0f;  // seconds until the next look for a task

    void RequestNextTask();
    bool IsFree() const { return isAvailable; }

    void Start() override;
    void Update() override;
};

}  // namespace game
