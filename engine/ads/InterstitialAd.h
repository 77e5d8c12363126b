#pragma once

#include "engine/ads/FullScreenAd.h"

namespace engine {

// A loaded interstitial ad: full-screen content whose close button appears after a few seconds.
class InterstitialAd final : public FullScreenAd {
public:
    InterstitialAd(AdNetworkKey key, AdNetwork& network, std::string unitId, ResponseInfo responseInfo,
                   std::string headline);

    void Show();
};

}  // namespace engine
