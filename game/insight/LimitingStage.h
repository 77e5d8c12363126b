#pragma once

#include <string>

#include "game/insight/StageCounts.h"

namespace game {

// Which stage holds income back, from the counts of a stretch of play.
struct LimitingStage {
    std::string stage;   // "arrivals", "booths" or "stalls"
    std::string reason;  // one sentence with the figures behind it
    // The stage's own figure behind the verdict: the share of guests it turned away when it lost
    // guests, else the share of the time its spots were busy.
    double share = 0.0;
    bool turningAway = false;  // the stage lost guests at full queues (rather than being busy)
};
LimitingStage FindLimitingStage(const StageCounts& counts);

}  // namespace game
