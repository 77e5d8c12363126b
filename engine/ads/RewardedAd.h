#pragma once

#include <functional>

#include "engine/ads/FullScreenAd.h"

namespace engine {

// A loaded rewarded ad. The reward callback runs only when the ad has played to its end; a player
// who closes it earlier gets the close event and no reward.
class RewardedAd final : public FullScreenAd {
public:
    RewardedAd(AdNetworkKey key, AdNetwork& network, std::string unitId, ResponseInfo responseInfo,
               std::string headline, Reward reward);

    void Show(std::function<void(const Reward&)> onUserEarnedReward);
    const Reward& GetRewardItem() const { return reward_; }

private:
    Reward reward_;
};

}  // namespace engine
