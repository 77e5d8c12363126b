#pragma once

#include <string>
#include <vector>

#include "apps/parkidle-sim/GreedyPlayer.h"

namespace sim {

// A kind of player for balance runs: how often the game is opened and for how long, and how the
// player plays while it is open (GreedyPlayer's tuning: the advice's best buys, the share of ads
// taken, the welcome back's claim, when the park is sold).
struct Persona {
    std::string name;
    // Minutes after midnight at which the game is opened, every day; empty: played without a break.
    std::vector<int> openAt;
    double sessionSeconds = 0.0;  // real seconds of each opening
    GreedyPlayer::Tuning tuning;

    bool playsWithoutBreak() const { return openAt.empty(); }
    // greedy, casual or idle.
    static Persona Named(const std::string& name);
};

}  // namespace sim
