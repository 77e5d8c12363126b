/*
 * Adds a stored reward to FullScreenAd and passes it along with the player's callback on a show.
 */
#include "engine/ads/RewardedAd.h"

namespace engine {

RewardedAd::RewardedAd(AdNetworkKey key, AdNetwork& network, std::string unitId, ResponseInfo responseInfo,
                       std::string headline, Reward reward)
    : FullScreenAd(key, network, AdFormat::Rewarded, std::move(unitId), std::move(responseInfo),
                   std::move(headline)),
      reward_(std::move(reward)) {}

void RewardedAd::Show(std::function<void(const Reward&)> onUserEarnedReward) {
    // The callback is moved on, while reward_ stays for GetRewardItem.
    ShowContent(std::move(onUserEarnedReward), reward_);
}

}  // namespace engine
