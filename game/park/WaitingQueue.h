#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "game/park/GuestAI.h"

namespace game {

class MyAIPath;

// The waiting queue as a plain object over a fixed list of slots: the same line rules as
// WaitingQueue1, without scene markers, resizing or pre-fill.
class WaitingQueue {
public:
    engine::Event<WaitingQueue> OnGuestArrivedAtFrontOfQueue;
    engine::Event<WaitingQueue> OnGuestAdded;
    std::vector<std::unique_ptr<GuestAI>> guestAiList;  // index 0 = front
    std::vector<glm::vec3> positionList;                // the slots, front first

    // The slots, front first; the last one is the entrance.
    explicit WaitingQueue(std::vector<glm::vec3> positions);
    WaitingQueue(const WaitingQueue&) = delete;
    WaitingQueue& operator=(const WaitingQueue&) = delete;

    glm::vec3 entrancePosition() const { return entrancePosition_; }

    bool CanAddGuest() const { return guestAiList.size() < positionList.size(); }
    void AddGuest(MyAIPath& guest);
    MyAIPath* GetFirstInQueue();
    void RelocateAllGuests();
    void GuestArrivedAtQueuePos(GuestAI& guestAi);
    void GuestRequestSetQueuePosition(GuestAI& guestAi);

private:
    // The slot of a list index; a guest added beyond the slots (callers skipped CanAddGuest)
    // waits at the entrance.
    glm::vec3 SlotPosition(std::size_t index) const;

    glm::vec3 entrancePosition_{0.0f};
};

}  // namespace game
