#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/AdError.h"
#include "engine/ads/AdFormat.h"
#include "engine/ads/AdPresentation.h"
#include "engine/ads/AdRequest.h"
#include "engine/ads/AdSize.h"
#include "engine/ads/AdsConfig.h"
#include "engine/ads/BannerView.h"
#include "engine/ads/InitializationStatus.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/ResponseInfo.h"
#include "engine/ads/RewardedAd.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Random.h"
#include "engine/platform/MainThreadQueue.h"

namespace engine {

// The ad, or null with the error; exactly one of the two is set.
using RewardedAdLoadCallback = std::function<void(std::shared_ptr<RewardedAd> ad, const LoadAdError* error)>;
using InterstitialAdLoadCallback =
    std::function<void(std::shared_ptr<InterstitialAd> ad, const LoadAdError* error)>;

// One request the network received, kept so tests can check what the game asked for.
struct AdRequestRecord {
    AdFormat format = AdFormat::Rewarded;
    std::string unitId;
    AdRequest request;
    double realTime = 0.0;  // s of real time when it was made
};

// The simulated mobile advertising network, one per engine. It serves rewarded ads,
// interstitials and banners after a load time, fills requests at a seeded fill rate, plays
// full-screen ads for a few seconds of real time (the frontend draws CurrentPresentation())
// and raises the events the game listens to. Deterministic: same seed, settings and frames,
// same events in the same order.
//
// Service callbacks (start-up, load results) always come at the start of a frame. Ad events
// too once SetRaiseEventsOnMainThread(true) is set; before that they are raised at the moment
// they happen, even inside the game's own call to Show() (as a phone's network raises them on
// its own thread), which is why the game turns the switch on.
class AdNetwork final : public EngineSystem {
public:
    // After input, before anything the frame's components do.
    static constexpr int kOrder = 500;

    explicit AdNetwork(AdsConfig config = {});
    ~AdNetwork() override;
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    // The network of the running engine, or null.
    static AdNetwork* Current();
    // The network of the running engine, added with the default settings when it has none.
    static AdNetwork& Get();

    AdsConfig& config() { return config_; }
    const AdsConfig& config() const { return config_; }

    void SetRaiseEventsOnMainThread(bool on) { raiseOnMainThread_ = on; }
    bool raisesEventsOnMainThread() const { return raiseOnMainThread_; }

    // Starts the network; `onComplete` gets the adapters' statuses after the start-up time.
    // Later calls get the same status once it is known. Loads work before it completes.
    void Initialize(std::function<void(const InitializationStatus&)> onComplete);
    bool initialized() const { return initialized_; }

    void LoadRewardedAd(const std::string& unitId, const AdRequest& request, RewardedAdLoadCallback onLoaded);
    void LoadInterstitialAd(const std::string& unitId, const AdRequest& request,
                            InterstitialAdLoadCallback onLoaded);
    // An empty banner view; LoadAd() fills it.
    std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size, AdPosition position);

    // --- what the frontend draws and the player does ---
    std::optional<AdPresentation> CurrentPresentation() const;
    // The player's close button; refused (false) while the close button is not offered.
    bool ClosePresentation();
    // The player taps the full-screen ad.
    bool ClickPresentation();
    // Visible banners in creation order.
    std::vector<BannerPresentation> VisibleBanners() const;
    bool ClickBanner(int bannerId);

    // The newest requests, oldest first (at most kRequestHistory).
    static constexpr std::size_t kRequestHistory = 256;
    const std::vector<AdRequestRecord>& requests() const { return requests_; }
    std::size_t pendingCallbacks() const { return queue_.size(); }

    // Plays the full-screen ad and the banners on, then delivers what is due.
    void BeginFrame() override;

private:
    friend class FullScreenAd;
    friend class BannerView;

    struct LoadOutcome {
        std::optional<LoadAdError> error;
        ResponseInfo responseInfo;
        std::string headline;
    };
    using LoadCompletion = std::function<void(const LoadOutcome&)>;

    struct Showing {
        std::shared_ptr<FullScreenAd> ad;
        std::function<void(const Reward&)> onReward;
        Reward reward;
        double startedAt = 0.0;      // s of real time
        double duration = 0.0;       // s
        double closableAfter = 0.0;  // s
        double scriptedCloseAt = -1.0;
        bool autoWatch = false;
        double elapsed = 0.0;
        bool finished = false;
        bool rewardEarned = false;
    };

    void ScheduleLoad(AdFormat format, const std::string& unitId, const AdRequest& request,
                      LoadCompletion completion);
    LoadAdError MakeLoadError(AdErrorCode code, const std::string& message, const ResponseInfo& info) const;
    void Raise(std::function<void()> event);
    void RaiseFor(const std::shared_ptr<FullScreenAd>& ad, std::function<void(FullScreenAd&)> event);
    void RaiseFor(const std::shared_ptr<BannerView>& banner, std::function<void(BannerView&)> event);

    void Show(FullScreenAd& ad, std::function<void(const Reward&)> onReward, Reward reward);
    void Forget(FullScreenAd& ad);
    void LoadBanner(BannerView& banner, const AdRequest& request);
    void TickPresentation(double now);
    void TickBanners();
    void EndPresentation();
    AdValue Revenue(AdFormat format) const;
    double Now() const;

    AdsConfig config_;
    RandomGenerator fill_;
    MainThreadQueue queue_;
    bool raiseOnMainThread_ = false;

    bool initialized_ = false;
    bool initializing_ = false;
    InitializationStatus status_;
    std::vector<std::function<void(const InitializationStatus&)>> initWaiters_;

    std::vector<AdRequestRecord> requests_;
    int responseCounter_ = 0;
    std::vector<std::weak_ptr<FullScreenAd>> ads_;
    std::vector<std::weak_ptr<BannerView>> banners_;
    int nextBannerId_ = 1;
    std::optional<Showing> showing_;
};

}  // namespace engine
