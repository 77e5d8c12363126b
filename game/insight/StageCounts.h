#pragma once

#include <array>

namespace game {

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
    // Gold the sales paid (boosts included): at the booths, and at each area's stall by area id.
    double goldAtBooths = 0.0;
    std::array<double, 3> goldAtStall{};

    // Guests the vehicles brought that found every booth queue full (or the guest pool empty).
    long long turnedAwayAtGate() const;
    // Ticket holders that found the food areas' queues full and left without a meal.
    long long turnedAwayAtAreas() const { return sentOutAtAreas; }
    long long turnedAway() const { return turnedAwayAtGate() + turnedAwayAtAreas(); }
    double boothUtilisation() const;
    double stallUtilisation() const;
    StageCounts operator-(const StageCounts& earlier) const;
};

}  // namespace game
