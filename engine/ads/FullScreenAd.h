#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/ads/AdError.h"
#include "engine/ads/AdFormat.h"
#include "engine/ads/AdValue.h"
#include "engine/ads/ResponseInfo.h"
#include "engine/ads/Reward.h"
#include "engine/core/Event.h"

namespace engine {

class AdNetwork;

// Only the network makes ads; this key keeps their constructors to it while make_shared works.
class AdNetworkKey {
    friend class AdNetwork;
    AdNetworkKey() = default;
};

// A loaded full-screen ad (rewarded or interstitial): the events the game listens to, whether it
// can be shown, and its destruction. Held by the game through a shared_ptr; the network only keeps
// a weak one, so an ad the game drops raises nothing more. Every event arrives from the network
// at the start of a frame when it raises events on the main thread.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    FullScreenAd(AdNetworkKey, AdNetwork& network, AdFormat format, std::string unitId,
                 ResponseInfo responseInfo, std::string headline);
    virtual ~FullScreenAd();
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    Event<AdNetwork, const AdValue&> paid;
    Event<AdNetwork> impressionRecorded;
    Event<AdNetwork> clicked;
    Event<AdNetwork> fullScreenContentOpened;
    Event<AdNetwork> fullScreenContentClosed;
    Event<AdNetwork, const AdError&> fullScreenContentFailed;

    AdFormat format() const { return format_; }
    const std::string& unitId() const { return unitId_; }
    const std::string& headline() const { return headline_; }
    const ResponseInfo& GetResponseInfo() const { return responseInfo_; }

    // Loaded, not shown yet, not destroyed, and its network still exists.
    bool CanShowAd() const;
    // Takes the ad off the screen without a close event and silences all its events.
    void Destroy();
    bool destroyed() const { return destroyed_; }

protected:
    void ShowContent(std::function<void(const Reward&)> onReward, const Reward& reward);

private:
    friend class AdNetwork;

    AdNetwork* network_;  // cleared when the network goes
    AdFormat format_;
    std::string unitId_;
    ResponseInfo responseInfo_;
    std::string headline_;
    bool shown_ = false;  // a show was attempted and used the ad up
    bool destroyed_ = false;
};

}  // namespace engine
