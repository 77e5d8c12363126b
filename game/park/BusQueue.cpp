#include "game/park/BusQueue.h"

#include <utility>

namespace game {

BusQueue::BusQueue(const std::vector<glm::vec3>& points, ObjectTemplate vehicleTemplate)
    : busTemplate(std::move(vehicleTemplate)) {
    slots.reserve(points.size());
    for (const glm::vec3& p : points) slots.emplace_back(p);
}

BusQueue::ParkingSlot* BusQueue::GetEmptySlot() {
    for (ParkingSlot& slot : slots)
        if (slot.IsEmpty()) return &slot;
    return nullptr;
}

// Both only look for a free slot: parking is not part of the vehicle cycle.
void BusQueue::OnBusArrived() {
    (void)GetEmptySlot();
}

void BusQueue::TrySendGuestToStand() {
    (void)GetEmptySlot();
}

}  // namespace game
