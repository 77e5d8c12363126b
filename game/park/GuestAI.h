#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/Object.h"

namespace game {

class MyAIPath;
class WaitingQueue;

// A guest's place in the plain (non-scene) waiting queue; behaves as GuestAI1 does for
// WaitingQueue1.
class GuestAI {
public:
    enum class State : int {
        GoingToEntrancePos = 0,
        WaititngInMiddleOfQueue = 1,
    };

    engine::Ref<MyAIPath> guest;
    WaitingQueue* waitingQueue = nullptr;  // the queue owns this record
    State state = State::GoingToEntrancePos;

    GuestAI(WaitingQueue& waitingQueue, MyAIPath& guest, glm::vec3 entrancePos);
    GuestAI(const GuestAI&) = delete;
    GuestAI& operator=(const GuestAI&) = delete;

    void SetQueuePosition(glm::vec3 pos);
    bool IsWaitingInMiddle() const { return state == State::WaititngInMiddleOfQueue; }
    MyAIPath* GetGuest() const { return guest.get(); }

private:
    // The guest's callbacks check this: the record (and its queue) may be gone by then.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace game
