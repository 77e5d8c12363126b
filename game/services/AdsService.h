#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class AdNetwork;
class BannerView;
class InterstitialAd;
class RewardedAd;
struct AdsConfig;
}  // namespace engine

namespace game {

class AdsHelper;

// The game's one gateway to the advertising network: rewarded ads (every ad reward of the
// game goes through ShowRewardAds), interstitials, and the banner at the bottom of the screen
// while some popups are open. Survives scene changes; reached through `instance`.
//
// The contract of ShowRewardAds(onRewarded, onAdClosed, onFail):
//   onRewarded runs once when the player earned the reward of a shown ad, then the game's time
//   scale is restored (GameManager::ResumeGame); onAdClosed runs once when the shown ad closes
//   (null keeps the close callback of an earlier call); onFail runs inside the call when no ad
//   is ready, and then neither of the others runs for that call. All on the main thread.
//   A call while a rewarded ad is on the screen finds none ready, and leaves the pending
//   callbacks to the ad on the screen.
//
// The scene adds the AdsHelper to the object before the service, or builds the object inactive:
// the service finds its helper when it wakes.
class AdsService : public engine::Component {
public:
    using Callback = std::function<void()>;

    static inline AdsService* instance = nullptr;

    // Unit identifiers and keyword come from the account settings of the running ad network
    // (engine::AdsConfig, given to the game's bootstrap), or its defaults when there is none.
    AdsService();
    explicit AdsService(const engine::AdsConfig& account);
    ~AdsService() override;

    Callback currentOnRewardedEvent;  // pending reward callback of the last ShowRewardAds
    Callback OnAdFullyCloseEvent;     // pending close callback
    AdsHelper* helper = nullptr;      // loading overlay on the same object, found when created

    std::shared_ptr<engine::InterstitialAd> interstitialAd;  // loaded interstitial, or none
    std::shared_ptr<engine::RewardedAd> rewardedAd;          // loaded rewarded ad, or none
    std::shared_ptr<engine::BannerView> bannerView;          // the current banner, or none

    // Account settings, fixed when the component is made.
    std::string _adUnitId_Interstitial;
    std::string _adUnitId_rewarded;
    std::string _adUnitId_Banner;
    std::string adKeyword;  // the targeting keyword of every request

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowRewardAds(Callback onRewarded, Callback onAdClosed, Callback onFail);
    void LoadBannerAd();
    void DestroyBannerAd();
    void LoadRewardedAd();
    void LoadInterstitialAd();
    void ShowInterstitial();

private:
    engine::AdNetwork& Network();
    void RegisterRewardedHandlers(engine::RewardedAd& ad);
    void RegisterInterstitialHandlers(engine::InterstitialAd& ad);
    void RegisterBannerHandlers(engine::BannerView& view);
    void ShowAdLoading();
    // Keeps a handler on one of the ads for as long as both exist.
    void Keep(engine::Connection connection);

    bool rewardedLoadPending_ = false;                      // a rewarded load awaits its answer
    std::shared_ptr<engine::RewardedAd> rewardedOnScreen_;  // shown and not yet closed
    std::vector<engine::ScopedConnection> adConnections_;   // handlers on the ads loaded so far
};

}  // namespace game
