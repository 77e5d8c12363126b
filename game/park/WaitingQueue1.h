#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "game/park/GuestAI1.h"

namespace engine {
class Transform;
}

namespace game {

class MyAIPath;

// The line of guests in front of a service point (a gate booth or a food stall). It hands each
// joining guest a standing slot in order of arrival at the entrance, walks the line up as the
// front guest is taken away, and tells its owner when a guest stands at the front.
class WaitingQueue1 : public engine::Component {
public:
    // The guest at the front of the line arrived at its slot; the owner takes it from there.
    engine::Event<WaitingQueue1> OnGuestArrivedAtFrontOfQueue;
    // Raised after every AddGuest.
    engine::Event<WaitingQueue1> OnGuestAdded;
    // Raised after the pre-fill has added a guest from the pool (right after its OnGuestAdded),
    // so counters can tell those guests from the ones that came through the park.
    engine::Event<WaitingQueue1> OnGuestPreFilled;

    // Slot markers placed in the scene, front slot first; the longest line the queue can have.
    std::vector<engine::Transform*> positionTFList;
    int defaultSize = 2;          // slots the queue starts with
    bool spawnAiOnStart = false;  // fill the line from the guest pool on the first frame
    // Guests in line, index 0 = front.
    std::vector<std::unique_ptr<GuestAI1>> guestAiList;
    // World positions of the active slots, front first; their count is the capacity.
    std::vector<glm::vec3> positionList;

    // The point joining guests walk to first: the last active slot.
    glm::vec3 entrancePosition() const { return entrancePosition_; }

    // Room while there are fewer guests (walking to the entrance or in line) than active slots.
    bool CanAddGuest() const;
    // Accepts a guest without testing for room (callers test CanAddGuest first).
    void AddGuest(MyAIPath& guest);
    // Hands out the front guest (null when the line is empty) and walks the rest up.
    MyAIPath* GetFirstInQueue();
    // Sends every guest that owns a slot to the slot of its current index.
    void RelocateAllGuests();
    void GuestArrivedAtQueuePos(GuestAI1& guestAi);
    // A guest reached the entrance: it takes the foremost place still held by a guest walking
    // to the entrance, then walks to that slot.
    void GuestRequestSetQueuePosition(GuestAI1& guestAi);

    // Capacity = the first `count` markers (1 to the number of markers).
    void UpdateLineSize(int count);
    // `count` more slots, never beyond the markers.
    void AddAditionalLine(int count);
    // Capacity = every marker.
    void MaxOutLineSize();

    void Awake() override;
    void Start() override;

private:
    void Resize(int count);
    // Where the guest at list `index` stands (see the .cpp for a line shortened under guests).
    std::optional<glm::vec3> SlotPosition(std::size_t index) const;
    int IndexOf(const GuestAI1& guestAi) const;
    engine::Routine PreFill();

    glm::vec3 entrancePosition_{0.0f};
};

}  // namespace game
