#include "game/park/GuestAI1.h"

#include "game/park/MyAIPath.h"
#include "game/park/WaitingQueue1.h"

namespace game {

GuestAI1::GuestAI1(WaitingQueue1& queue, MyAIPath& agent, glm::vec3 entrancePos)
    : guest(&agent), waitingQueue(&queue) {
    state = State::GoingToEntrancePos;
    std::weak_ptr<int> alive = alive_;
    agent.MoveTo(entrancePos, [this, alive] {
        if (alive.expired()) return;
        state = State::WaititngInMiddleOfQueue;
        if (WaitingQueue1* q = waitingQueue.get()) q->GuestRequestSetQueuePosition(*this);
    });
}

void GuestAI1::SetQueuePosition(glm::vec3 pos) {
    MyAIPath* agent = guest.get();
    if (!agent) return;
    std::weak_ptr<int> alive = alive_;
    agent->MoveTo(pos, [this, alive] {
        if (alive.expired()) return;
        if (WaitingQueue1* q = waitingQueue.get()) q->GuestArrivedAtQueuePos(*this);
    });
}

}  // namespace game
