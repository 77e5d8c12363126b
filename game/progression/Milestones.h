#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/hud/RefreshTimer.h"

namespace game {

// The milestones of the long game (guests served, player levels, areas opened, parks sold,
// boosts, lifetime gold, stars, time played), each with a gem reward. A milestone is reached
// once and for all: a notice says so, and its gems wait in the Milestones popup until the player
// claims them, exactly once. Both marks live in the save's "statistics" record (ParkStatistics),
// so a kill or an import can neither pay a reward twice nor lose one already paid.
//
// One per park scene, reached through `Instance`.
class Milestones : public engine::Component {
public:
    static inline Milestones* Instance = nullptr;
    static constexpr float kCheckSeconds = 0.5f;  // real seconds between two looks

    enum class Kind { GuestsServed, PlayerLevel, AreaOpen, ParksSold, BoostsUsed, LifetimeGold, Stars, HoursPlayed };
    struct Milestone {
        const char* title;  // what the player reads: "100 guests served"
        Kind kind;
        double target;      // the figure to reach; for AreaOpen the areas opened (1 China, 2 Mexico)
        int gems;           // the reward
    };

    static const std::vector<Milestone>& Table();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // The figure a milestone is measured by now, and the share of its target reached (0 to 1).
    static double Current(const Milestone& milestone);
    static double Progress(int index);
    static bool Reached(int index);
    static bool Claimed(int index);
    // Reached milestones whose gems were not claimed yet, and their gems.
    static int Claimable();
    static int ClaimableGems();
    // Looks at every milestone now: each newly reached one is marked and announced.
    void Check();
    // Pays every reached, unclaimed reward with one write of the save; returns the gems paid.
    int ClaimAll();

private:
    RefreshTimer checkTimer_{kCheckSeconds};
};

}  // namespace game
