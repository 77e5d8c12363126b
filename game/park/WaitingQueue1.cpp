#include "game/park/WaitingQueue1.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/park/MyAIPath.h"
#include "game/park/ObjectsPool.h"

namespace game {

void WaitingQueue1::Awake() {
    if (positionList.empty()) Resize(defaultSize);
}

void WaitingQueue1::Start() {
    if (spawnAiOnStart) StartCoroutine(PreFill());
}

bool WaitingQueue1::CanAddGuest() const {
    return guestAiList.size() < positionList.size();
}

void WaitingQueue1::AddGuest(MyAIPath& guest) {
    guestAiList.push_back(std::make_unique<GuestAI1>(*this, guest, entrancePosition_));
    OnGuestAdded.Invoke();
}

MyAIPath* WaitingQueue1::GetFirstInQueue() {
    if (guestAiList.empty()) return nullptr;
    std::unique_ptr<GuestAI1> front = std::move(guestAiList.front());
    guestAiList.erase(guestAiList.begin());
    RelocateAllGuests();
    // The record goes here; the owner gives the guest its next order at once, which retires the
    // queue's pending callback (and the callback checks the record is still alive anyway).
    return front->GetGuest();
}

void WaitingQueue1::RelocateAllGuests() {
    // Walking orders never reorder the list synchronously (guests move in the path service's
    // update), so indices stay valid through the loop.
    for (std::size_t i = 0; i < guestAiList.size(); ++i) {
        GuestAI1& record = *guestAiList[i];
        if (!record.IsWaitingInMiddle()) continue;
        if (std::optional<glm::vec3> slot = SlotPosition(i)) {
            record.SetQueuePosition(*slot);
        } else {
            engine::Log::Error("WaitingQueue1 " + name() + ": no slot for line index " + std::to_string(i) +
                               " in the walk-up");
        }
    }
}

void WaitingQueue1::GuestArrivedAtQueuePos(GuestAI1& guestAi) {
    if (!guestAiList.empty() && guestAiList.front().get() == &guestAi) OnGuestArrivedAtFrontOfQueue.Invoke();
}

void WaitingQueue1::GuestRequestSetQueuePosition(GuestAI1& guestAi) {
    int index = IndexOf(guestAi);
    if (index < 0) return;
    for (int i = 0; i < index; ++i) {
        if (guestAiList[i]->state == GuestAI1::State::GoingToEntrancePos) {
            std::swap(guestAiList[i], guestAiList[index]);
            index = i;
            break;
        }
    }
    if (std::optional<glm::vec3> slot = SlotPosition(static_cast<std::size_t>(index))) {
        guestAi.SetQueuePosition(*slot);
    } else {
        engine::Log::Error("WaitingQueue1 " + name() + ": no slot for line index " + std::to_string(index) +
                           " in the slot claim");
    }
}

void WaitingQueue1::UpdateLineSize(int count) {
    Resize(count);
}

void WaitingQueue1::AddAditionalLine(int count) {
    const int markers = static_cast<int>(positionTFList.size());
    Resize(std::min(markers, static_cast<int>(positionList.size()) + count));
}

void WaitingQueue1::MaxOutLineSize() {
    Resize(static_cast<int>(positionTFList.size()));
}

void WaitingQueue1::Resize(int count) {
    const int markers = static_cast<int>(positionTFList.size());
    if (markers == 0) {
        engine::Log::Error("WaitingQueue1 " + name() + ": no slot markers");
        return;
    }
    // A line is never empty and never longer than its markers.
    const int clamped = std::clamp(count, 1, markers);
    if (clamped != count) {
        engine::Log::Warning("WaitingQueue1 " + name() + ": line size " + std::to_string(count) +
                             " outside 1.." + std::to_string(markers) + ", using " + std::to_string(clamped));
    }
    positionList.clear();
    for (int i = 0; i < clamped; ++i) positionList.push_back(positionTFList[i]->position());
    entrancePosition_ = positionList.back();
}

// A line shortened below the number of guests in it leaves the guests beyond the last slot
// without one. They keep the place of the marker they already stand on (a queue never holds
// more guests than it had markers for) and move up into real slots as the front is served, so
// nobody is lost and no walk-up fails. The entrance is the last active slot all the same, and
// no one joins until the line has room again.
std::optional<glm::vec3> WaitingQueue1::SlotPosition(std::size_t index) const {
    if (index < positionList.size()) return positionList[index];
    if (index < positionTFList.size() && positionTFList[index]) return positionTFList[index]->position();
    return std::nullopt;
}

int WaitingQueue1::IndexOf(const GuestAI1& guestAi) const {
    for (std::size_t i = 0; i < guestAiList.size(); ++i)
        if (guestAiList[i].get() == &guestAi) return static_cast<int>(i);
    return -1;
}

engine::Routine WaitingQueue1::PreFill() {
    co_await engine::WaitForSeconds{2.0f};
    const std::size_t slots = positionList.size();
    for (std::size_t i = 0; i < slots; ++i) {
        co_await engine::WaitForSeconds{0.5f};
        // Guests from elsewhere (the first vehicle) may have taken places meanwhile; the line
        // never holds more guests than it has slots.
        if (!CanAddGuest()) break;
        ObjectsPool* pool = ObjectsPool::instance;
        engine::GameObject* npc = pool ? pool->GetPoolObject(pool->npcList, pool->npcTemplate) : nullptr;
        if (!npc) break;
        npc->transform().SetPosition(entrancePosition_ + glm::vec3(0.0f, 0.0f, -0.5f));
        npc->SetActive(true);
        if (MyAIPath* agent = npc->GetComponent<MyAIPath>()) {
            AddGuest(*agent);
            OnGuestPreFilled.Invoke();
        }
    }
}

}  // namespace game
