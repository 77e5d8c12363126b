#include "game/park/Chef.h"

#include "engine/core/Time.h"
#include "game/park/MyAIPath.h"

namespace game {

namespace {
constexpr float kTaskLookInterval = 0.2f;  // seconds between two looks for a task
}

void Chef::Start() {
    AI = GetComponent<MyAIPath>();
}

void Chef::Update() {
    if (state != State::WaitingForNextTask) return;
    waitingTimer -= engine::Time::deltaTime();
    if (waitingTimer <= 0.0f) waitingTimer = kTaskLookInterval;
}

// No task source is wired to the chefs: they are figures whose number shows the stall level.
void Chef::RequestNextTask() {}

}  // namespace game
