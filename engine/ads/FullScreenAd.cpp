/*
 * Carries a loaded ad's content and single-use state, and passes showing and destroying on to the
 * network, which sets shown_ and raises the events.
 */
#include "engine/ads/FullScreenAd.h"

#include "engine/ads/AdNetwork.h"
#include "engine/core/Log.h"

namespace engine {

FullScreenAd::FullScreenAd(AdNetworkKey, AdNetwork& network, AdFormat format, std::string unitId,
                           ResponseInfo responseInfo, std::string headline)
    : network_(&network),
      format_(format),
      unitId_(std::move(unitId)),
      responseInfo_(std::move(responseInfo)),
      headline_(std::move(headline)) {}

FullScreenAd::~FullScreenAd() = default;

// Does not look at other ads: Show() can still refuse with FullScreenBusy.
bool FullScreenAd::CanShowAd() const {
    return network_ && !shown_ && !destroyed_;
}

void FullScreenAd::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    // This may release the last strong reference to the ad, so no member may be touched after it.
    if (network_) network_->Forget(*this);
}

void FullScreenAd::ShowContent(std::function<void(const Reward&)> onReward, const Reward& reward) {
    if (!network_) {
        Log::Warning("Ads: an ad cannot be shown after its network is gone");
        return;
    }
    network_->Show(*this, std::move(onReward), reward);
}

}  // namespace engine
