#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/Object.h"

namespace game {

class MyAIPath;
class WaitingQueue1;

// One guest's place in a waiting queue: the queue makes it when the guest joins and drops it
// when the guest is handed out. It turns the guest's arrivals into calls back into the queue.
class GuestAI1 {
public:
    enum class State : int {
        GoingToEntrancePos = 0,       // joined, walking to the entrance; holds a place, no slot yet
        WaititngInMiddleOfQueue = 1,  // reached the entrance; owns the slot of its list index
    };

    engine::Ref<MyAIPath> guest;
    engine::Ref<WaitingQueue1> waitingQueue;
    State state = State::GoingToEntrancePos;

    // Sends the guest to the queue's entrance at `entrancePos`.
    GuestAI1(WaitingQueue1& waitingQueue, MyAIPath& guest, glm::vec3 entrancePos);
    GuestAI1(const GuestAI1&) = delete;
    GuestAI1& operator=(const GuestAI1&) = delete;

    // Sends the guest to a slot; on arrival the queue hears of it.
    void SetQueuePosition(glm::vec3 pos);
    bool IsWaitingInMiddle() const { return state == State::WaititngInMiddleOfQueue; }
    MyAIPath* GetGuest() const { return guest.get(); }

private:
    void GoToEntrance(glm::vec3 entrancePos);
    void WalkFailed(const char* what);

    bool warned_ = false;
    // Callbacks given to the guest check this first: a record handed out (and deleted) while its
    // guest still had an order from the queue must not be called.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace game
