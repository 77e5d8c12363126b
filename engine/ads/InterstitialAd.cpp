/*
 * Builds an interstitial on FullScreenAd, which holds its state and shows it.
 */
#include "engine/ads/InterstitialAd.h"

namespace engine {

InterstitialAd::InterstitialAd(AdNetworkKey key, AdNetwork& network, std::string unitId,
                               ResponseInfo responseInfo, std::string headline)
    : FullScreenAd(key, network, AdFormat::Interstitial, std::move(unitId), std::move(responseInfo),
                   std::move(headline)) {}

void InterstitialAd::Show() {
    // Nothing is earned here, so the callback is empty.
    ShowContent(nullptr, Reward{});
}

}  // namespace engine
