/*
 * Keeps the line as a list of guest records in which the index decides the slot. AddGuest appends
 * a record, GuestRequestSetQueuePosition fixes its place and sends it to a slot, and
 * GetFirstInQueue takes the front one out and moves the others up.
 */
#include "game/park/WaitingQueue.h"

#include <utility>

#include "game/park/MyAIPath.h"

namespace game {

WaitingQueue::WaitingQueue(std::vector<glm::vec3> positions) : positionList(std::move(positions)) {
    if (!positionList.empty()) entrancePosition_ = positionList.back();
}

void WaitingQueue::AddGuest(MyAIPath& guest) {
    guestAiList.push_back(std::make_unique<GuestAI>(*this, guest, entrancePosition_));
    OnGuestAdded.Invoke();
}

MyAIPath* WaitingQueue::GetFirstInQueue() {
    if (guestAiList.empty()) return nullptr;
    // The record is moved out first so that it outlives the erase and can still name its guest; it
    // is destroyed on return.
    std::unique_ptr<GuestAI> front = std::move(guestAiList.front());
    guestAiList.erase(guestAiList.begin());
    RelocateAllGuests();
    return front->GetGuest();
}

void WaitingQueue::RelocateAllGuests() {
    for (std::size_t i = 0; i < guestAiList.size(); ++i)
        if (guestAiList[i]->IsWaitingInMiddle()) guestAiList[i]->SetQueuePosition(SlotPosition(i));
}

void WaitingQueue::GuestArrivedAtQueuePos(GuestAI& guestAi) {
    if (!guestAiList.empty() && guestAiList.front().get() == &guestAi) OnGuestArrivedAtFrontOfQueue.Invoke();
}

void WaitingQueue::GuestRequestSetQueuePosition(GuestAI& guestAi) {
    std::size_t index = 0;
    while (index < guestAiList.size() && guestAiList[index].get() != &guestAi) ++index;
    if (index == guestAiList.size()) return;
    // Claiming order beats joining order: if A, B and C joined and C claims while A is still
    // walking to the entrance, they swap, giving C slot 0 and A index 2.
    for (std::size_t i = 0; i < index; ++i) {
        if (guestAiList[i]->state == GuestAI::State::GoingToEntrancePos) {
            std::swap(guestAiList[i], guestAiList[index]);
            index = i;
            break;
        }
    }
    guestAi.SetQueuePosition(SlotPosition(index));
}

glm::vec3 WaitingQueue::SlotPosition(std::size_t index) const {
    return index < positionList.size() ? positionList[index] : entrancePosition_;
}

}  // namespace game
