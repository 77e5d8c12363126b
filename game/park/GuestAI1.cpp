/*
 * Keeps a guest's walking orders for its queue going and reports arrivals back to it. The
 * constructor orders the walk to the entrance; arriving there switches the state and asks the
 * queue for a position, which SetQueuePosition then walks to. A walk that gives up is ordered
 * again with the same target.
 */
#include "game/park/GuestAI1.h"

#include <string>

#include "game/park/MyAIPath.h"
#include "game/park/WaitingQueue1.h"

namespace game {

GuestAI1::GuestAI1(WaitingQueue1& queue, MyAIPath& agent, glm::vec3 entrancePos)
    : guest(&agent), waitingQueue(&queue) {
    state = State::GoingToEntrancePos;
    GoToEntrance(entrancePos);
}

void GuestAI1::GoToEntrance(glm::vec3 entrancePos) {
    MyAIPath* agent = guest.get();
    if (!agent) return;
    std::weak_ptr<int> alive = alive_;
    agent->MoveTo(
        entrancePos,
        [this, alive] {
            if (alive.expired()) return;
            state = State::WaititngInMiddleOfQueue;
            if (WaitingQueue1* q = waitingQueue.get()) q->GuestRequestSetQueuePosition(*this);
        },
        [this, alive, entrancePos] {
            if (alive.expired()) return;
            WalkFailed("the entrance of");
            // The agent drops the failed order's callbacks before it runs this one, so the order
            // given here starts with fresh ones.
            GoToEntrance(entrancePos);
        });
}

void GuestAI1::SetQueuePosition(glm::vec3 pos) {
    MyAIPath* agent = guest.get();
    if (!agent) return;
    std::weak_ptr<int> alive = alive_;
    agent->MoveTo(
        pos,
        [this, alive] {
            if (alive.expired()) return;
            if (WaitingQueue1* q = waitingQueue.get()) q->GuestArrivedAtQueuePos(*this);
        },
        [this, alive, pos] {
            if (alive.expired()) return;
            WalkFailed("its place in");
            SetQueuePosition(pos);
        });
}

// A guest in line keeps its place whatever holds it back, and sets out again; the warning is
// given once per guest in line, however often it tries.
void GuestAI1::WalkFailed(const char* what) {
    // Both kinds of walk share this flag: after a warning about the entrance, a failed walk to a
    // slot stays silent.
    if (warned_) return;
    warned_ = true;
    MyAIPath* agent = guest.get();
    WaitingQueue1* q = waitingQueue.get();
    if (agent) agent->WarnWalkGivenUp(std::string(what) + " line " + (q ? q->name() : std::string("?")),
                                      "keeps its place and tries again");
}

}  // namespace game
