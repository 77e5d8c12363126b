#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/insight/StageCounts.h"

namespace game {

class Booth;
class Stall;
class Stand;
class Transportation;

// Watches the live park of the current scene. It attaches itself to the gate and the areas
// (the gate's vehicle, its booths, the stalls) once they exist, again after a restart, and
// only reads their public state and events.
class ParkObserver {
public:
    ParkObserver() = default;
    ParkObserver(const ParkObserver&) = delete;
    ParkObserver& operator=(const ParkObserver&) = delete;

    // After every frame; `gameDelta` is the frame's game seconds.
    void Frame(double gameDelta);
    // Drops every link into the scene (before the engine goes).
    void Detach();
    const StageCounts& counts() const { return counts_; }
    bool attached() const { return vehicle_.get() != nullptr; }

private:
    struct Spot {
        engine::Ref<Stand> stand;
        const void* lastGuest = nullptr;
        int area = -1;  // -1 for a booth's spot
        engine::Ref<Stall> stall;  // a stall's spot is open while the stall uses it
        engine::Ref<Booth> booth;  // a booth's spot: the booth whose price its sales pay
    };
    void TryAttach();
    void Watch(Stand* stand, int area, Stall* stall, Booth* booth);

    engine::Ref<Transportation> vehicle_;
    std::vector<Spot> spots_;
    std::vector<engine::ScopedConnection> connections_;
    int framesUntilSearch_ = 0;
    StageCounts counts_;
};

}  // namespace game
