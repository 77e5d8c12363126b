#pragma once

#include <string>

#include "engine/ads/AdFormat.h"
#include "engine/ads/AdSize.h"
#include "engine/ads/Reward.h"

namespace engine {

// The full-screen ad on screen, as the frontend draws it: a full-screen panel with a countdown
// and a close button. Closing is AdNetwork::ClosePresentation(), a tap on the ad ClickPresentation().
struct AdPresentation {
    AdFormat format = AdFormat::Rewarded;
    std::string unitId;
    std::string headline;          // the creative's text
    double durationSeconds = 0.0;  // s of real time the ad plays
    double elapsedSeconds = 0.0;
    double remainingSeconds = 0.0;  // 0 once it has played to its end
    bool finished = false;          // played to its end
    bool canClose = false;          // the close button is offered
    bool rewardEarned = false;      // rewarded only: the reward was granted
    Reward reward;                  // rewarded only: what watching to the end grants
};

// A banner on screen, as the frontend draws it; a tap is AdNetwork::ClickBanner(id).
struct BannerPresentation {
    int id = 0;
    std::string unitId;
    std::string headline;
    AdSize size;
    AdPosition position = AdPosition::Bottom;
};

}  // namespace engine
