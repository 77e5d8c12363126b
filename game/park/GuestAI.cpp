/*
 * Walks a guest to the entrance and then to queue places, and turns its arrivals into calls on the
 * queue that owns the record. The callbacks test a weak copy of alive_ before they touch any
 * member.
 */
#include "game/park/GuestAI.h"

#include "game/park/MyAIPath.h"
#include "game/park/WaitingQueue.h"

namespace game {

GuestAI::GuestAI(WaitingQueue& queue, MyAIPath& agent, glm::vec3 entrancePos)
    : guest(&agent), waitingQueue(&queue) {
    std::weak_ptr<int> alive = alive_;
    agent.MoveTo(entrancePos, [this, alive] {
        if (alive.expired()) return;
        state = State::WaititngInMiddleOfQueue;
        waitingQueue->GuestRequestSetQueuePosition(*this);
    });
}

void GuestAI::SetQueuePosition(glm::vec3 pos) {
    MyAIPath* agent = guest.get();
    if (!agent) return;
    std::weak_ptr<int> alive = alive_;
    agent->MoveTo(pos, [this, alive] {
        if (alive.expired()) return;
        waitingQueue->GuestArrivedAtQueuePos(*this);
    });
}

}  // namespace game
