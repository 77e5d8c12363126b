#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/ads/AdError.h"
#include "engine/ads/AdRequest.h"
#include "engine/ads/AdSize.h"
#include "engine/ads/AdValue.h"
#include "engine/ads/FullScreenAd.h"
#include "engine/ads/ResponseInfo.h"
#include "engine/core/Event.h"

namespace engine {

class AdNetwork;

// A banner slot on the screen. It is visible while it holds an ad and is not hidden; a new view
// is shown (not hidden) but empty until a load succeeds. A failed reload keeps the ad it had.
// The first time each ad is on screen it records an impression and is paid for.
class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    BannerView(AdNetworkKey, AdNetwork& network, int id, std::string unitId, AdSize size,
               AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    Event<AdNetwork> loaded;
    Event<AdNetwork, const LoadAdError&> loadFailed;
    Event<AdNetwork, const AdValue&> paid;
    Event<AdNetwork> impressionRecorded;
    Event<AdNetwork> clicked;
    Event<AdNetwork> fullScreenContentOpened;  // the advertiser's page, opened by a click
    Event<AdNetwork> fullScreenContentClosed;

    // Requests an ad for this view; a load still under way is superseded.
    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    // Removes the view from the screen for good and silences its events.
    void Destroy();
    void SetPosition(AdPosition position) { position_ = position; }

    int id() const { return id_; }
    const std::string& unitId() const { return unitId_; }
    const std::string& headline() const { return headline_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    bool hidden() const { return hidden_; }
    bool hasAd() const { return hasAd_; }
    bool loading() const { return loading_; }
    bool destroyed() const { return destroyed_; }
    bool visible() const { return hasAd_ && !hidden_ && !destroyed_ && network_ != nullptr; }
    const ResponseInfo& GetResponseInfo() const { return responseInfo_; }

private:
    friend class AdNetwork;

    AdNetwork* network_;  // cleared when the network goes
    int id_;
    std::string unitId_;
    AdSize size_;
    AdPosition position_;
    ResponseInfo responseInfo_;
    std::string headline_;
    std::uint64_t loadGeneration_ = 0;  // only the newest load may complete
    bool hidden_ = false;
    bool hasAd_ = false;
    bool loading_ = false;
    bool impressionDue_ = false;  // the current ad has not been on screen yet
    bool destroyed_ = false;
};

}  // namespace engine
