#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "game/park/ObjectTemplate.h"

namespace game {

class Transportation;

// Parking slots for vehicles at a stop. The park runs a single vehicle without parking, so
// nothing makes one yet; it only finds free slots.
class BusQueue {
public:
    class ParkingSlot {
    public:
        glm::vec3 standPos{0.0f};
        Transportation* transportation = nullptr;  // the vehicle parked here, or none

        explicit ParkingSlot(glm::vec3 pos) : standPos(pos) {}
        bool IsEmpty() const { return transportation == nullptr; }
        void SetTransportation(Transportation* vehicle) { transportation = vehicle; }
        glm::vec3 GetPos() const { return standPos; }
        void ClearGuest() { transportation = nullptr; }
    };

    ObjectTemplate busTemplate;
    std::vector<ParkingSlot> slots;

    BusQueue(const std::vector<glm::vec3>& points, ObjectTemplate vehicleTemplate);

    // The first empty slot, or null.
    ParkingSlot* GetEmptySlot();
    void OnBusArrived();
    void TrySendGuestToStand();
};

}  // namespace game
