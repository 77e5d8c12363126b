#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace game {
class Stall;
class Stand;
class Transportation;
}  // namespace game

namespace sim {

// Guests through each stage of the park, counted from what the park itself does: the vehicle's
// arrival event, the queues' join events and the service spots taking and releasing guests.
struct StageCounts {
    long long guestsArriving = 0;    // guests brought to the gate by vehicles
    long long preFilledGuests = 0;   // guests the lines took straight from the pool as the park opened
    long long joinedBoothQueues = 0;  // of the vehicles' guests, those that found room in a booth queue
    long long servedAtBooths = 0;     // tickets sold
    long long joinedAreaQueues = 0;   // ticket holders that found room in a food area's queue
    long long sentOutAtAreas = 0;     // ticket holders that found every open area's queue full
    long long servedAtStalls = 0;     // meals sold, all areas
    std::array<long long, 3> servedAtStall{};  // meals sold per area id
    // Seconds of game time summed over the open service spots, and the part of it a guest held them.
    double boothStandSeconds = 0.0, boothBusySeconds = 0.0;
    double stallStandSeconds = 0.0, stallBusySeconds = 0.0;

    // Guests the vehicles brought that found every booth queue full (or the guest pool empty).
    long long turnedAwayAtGate() const;
    // Ticket holders that found the food areas' queues full and left without a meal.
    long long turnedAwayAtAreas() const { return sentOutAtAreas; }
    long long turnedAway() const { return turnedAwayAtGate() + turnedAwayAtAreas(); }
    double boothUtilisation() const;
    double stallUtilisation() const;
    StageCounts operator-(const StageCounts& earlier) const;
};

// Which stage holds income back, from the counts of a stretch of play.
struct LimitingStage {
    std::string stage;   // "arrivals", "booths" or "stalls"
    std::string reason;  // one sentence with the figures behind it
};
LimitingStage FindLimitingStage(const StageCounts& counts);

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
        engine::Ref<game::Stand> stand;
        const void* lastGuest = nullptr;
        int area = -1;  // -1 for a booth's spot
        engine::Ref<game::Stall> stall;  // a stall's spot is open while the stall uses it
    };
    void TryAttach();
    void Watch(game::Stand* stand, int area, game::Stall* stall);

    engine::Ref<game::Transportation> vehicle_;
    std::vector<Spot> spots_;
    std::vector<engine::ScopedConnection> connections_;
    int framesUntilSearch_ = 0;
    StageCounts counts_;
};

}  // namespace sim
