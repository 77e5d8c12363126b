/*
 * Loads and shows rewarded, interstitial and banner ads through the engine's ad network, from one
 * service instance that can outlive scene loads. Awake claims the instance, then Start initialises
 * the network and requests the first rewarded ad from its answer; a rewarded or interstitial ad
 * that closes asks for its successor. Event handlers are subscribed when an ad arrives or a banner
 * view is created, and their connections are collected in one list. A rewarded ad can be held
 * twice, as the next one to show and as the one on the screen, and loading compares the two so
 * that it leaves a playing ad alone.
 */
#include "game/services/AdsService.h"

#include <utility>

#include "engine/ads/AdNetwork.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/platform/NetworkReachability.h"
#include "game/flow/GameManager.h"
#include "game/persistence/DataPersistenceManager.h"
#include "game/services/AdsHelper.h"
#include "game/services/AudioManager.h"

namespace game {
namespace {

using engine::Log;

// The amount is written in micros, millionths of the currency unit, without conversion: 2500
// micros in USD reads "paid 2500 USD."
std::string PaidText(const char* what, const engine::AdValue& value) {
    return std::string(what) + " paid " + std::to_string(value.valueMicros) + " " + value.currencyCode + ".";
}

void ToggleMasterAudio(bool mute) {
    if (AudioManager::instance) AudioManager::instance->ToggleMasterAudio(mute);
}

// The fallback is static because the function returns a reference, which must stay valid after the
// call.
const engine::AdsConfig& AccountSettings() {
    static const engine::AdsConfig defaults;
    engine::AdNetwork* network = engine::AdNetwork::Current();
    return network ? network->config() : defaults;
}

}  // namespace

// The network must already be current when the service is constructed, otherwise the unit ids and
// the keyword come from the default settings.
AdsService::AdsService() : AdsService(AccountSettings()) {}

AdsService::AdsService(const engine::AdsConfig& account)
    : _adUnitId_Interstitial(account.interstitialUnitId),
      _adUnitId_rewarded(account.rewardedUnitId),
      _adUnitId_Banner(account.bannerUnitId),
      adKeyword(account.keyword) {}

AdsService::~AdsService() = default;

engine::AdNetwork& AdsService::Network() { return engine::AdNetwork::Get(); }

// The first service to wake keeps the instance; a later one destroys its own object and returns
// before touching the network, so building the scene again leaves the surviving service and its
// ads as they were.
void AdsService::Awake() {
    if (instance && instance != this) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    // Only root objects can outlive a scene; the scene builds the service as one.
    if (!gameObject().parent()) engine::GameObject::DontDestroyOnLoad(&gameObject());
    instance = this;
    // Looked up on the same object. Without an AdsHelper there, ShowAdLoading does nothing.
    helper = GetComponent<AdsHelper>();
    // The network would otherwise raise ad events inside its own calls, as a phone's network
    // raises them on its own thread; the game wants them at the start of a frame.
    Network().SetRaiseEventsOnMainThread(true);
}

void AdsService::Start() {
    // A duplicate turned away in Awake is not the instance, so even if it is still started it does
    // not initialise the network a second time.
    if (instance != this) return;
    engine::AdNetwork& network = Network();
    // Reachability is only logged; the network is initialised whatever it says.
    const auto reachability = network.config().networkReachable
                                  ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                  : engine::NetworkReachability::NotReachable;
    Log::Warning(std::string("AdsService: start-up, internet reachability ") +
                 engine::NetworkReachabilityName(reachability));
    engine::Ref<AdsService> self(this);
    // The first rewarded load waits for this answer, whatever status it carries. Banners and
    // interstitials are not requested here and need their own load calls.
    network.Initialize([self](const engine::InitializationStatus& status) {
        if (!self) return;
        Log::Warning("AdsService: initStatus = " + status.ToString() + " ");
        self->LoadRewardedAd();
    });
}

void AdsService::OnDestroy() {
    // A duplicate being destroyed must not clear the instance that belongs to the surviving
    // service.
    if (instance != this) return;
    instance = nullptr;
    // Ads die with the service; nothing they raise later reaches it.
    if (rewardedAd) rewardedAd->Destroy();
    if (rewardedOnScreen_) rewardedOnScreen_->Destroy();
    if (interstitialAd) interstitialAd->Destroy();
    if (bannerView) bannerView->Destroy();
    rewardedAd.reset();
    rewardedOnScreen_.reset();
    interstitialAd.reset();
    bannerView.reset();
}

// --- rewarded ads ---

void AdsService::LoadRewardedAd() {
    // One load at a time: a second answer would replace, and so destroy, the ad the first one
    // brought, even while the player watches it (no reward, no close, the caller left waiting).
    if (rewardedLoadPending_) return;
    if (rewardedAd) {
        // The ad on the screen stays alive until it has closed; it only stops being the next one.
        if (rewardedAd != rewardedOnScreen_) rewardedAd->Destroy();
        rewardedAd.reset();
    }
    // Set before the request and cleared first thing in the answer, on success and failure alike,
    // so a failed load does not block later ones.
    rewardedLoadPending_ = true;
    Log::Info("Loading the rewarded ad.");
    engine::AdRequest request;
    request.AddKeyword(adKeyword);
    engine::Ref<AdsService> self(this);
    const std::string unitId = _adUnitId_rewarded;
    Network().LoadRewardedAd(
        unitId, request,
        [self, unitId](std::shared_ptr<engine::RewardedAd> ad, const engine::LoadAdError* error) {
            if (!self) return;
            self->rewardedLoadPending_ = false;
            // A failed load is not retried from here. The next attempt comes with the next call of
            // LoadRewardedAd, for example when ShowRewardAds finds no ad ready.
            if (!ad || error) {
                Log::Error("Rewarded ad failed to load an ad " + unitId + " with error : " +
                           (error ? error->ToString() : std::string("no ad")));
                return;
            }
            Log::Info("Rewarded ad loaded with response : " + ad->GetResponseInfo().ToString());
            self->RegisterRewardedHandlers(*ad);
            if (self->rewardedAd && self->rewardedAd != ad && self->rewardedAd != self->rewardedOnScreen_)
                self->rewardedAd->Destroy();
            self->rewardedAd = std::move(ad);
        });
}

// Every rewarded ad adds six connections, so sweeping out the dead ones at each addition keeps the
// list from growing with every ad loaded.
void AdsService::Keep(engine::Connection connection) {
    // The handlers of ads already destroyed have gone with them.
    std::erase_if(adConnections_, [](const engine::ScopedConnection& kept) { return !kept.Connected(); });
    adConnections_.emplace_back(std::move(connection));
}

void AdsService::RegisterRewardedHandlers(engine::RewardedAd& ad) {
    engine::Ref<AdsService> self(this);
    Keep(ad.paid.Subscribe([](const engine::AdValue& value) { Log::Info(PaidText("Rewarded ad", value)); },
                           this));
    Keep(ad.impressionRecorded.Subscribe([] { Log::Info("Rewarded ad recorded an impression."); }, this));
    Keep(ad.clicked.Subscribe([] { Log::Info("Rewarded ad was clicked."); }, this));
    Keep(ad.fullScreenContentOpened.Subscribe(
        [] {
            ToggleMasterAudio(true);
            Log::Info("Rewarded ad full screen content opened.");
        },
        this));
    // Used only for comparing addresses and never dereferenced, so the handlers do not own the ad
    // they are subscribed to.
    const engine::RewardedAd* shown = &ad;
    Keep(ad.fullScreenContentClosed.Subscribe(
        [self, shown] {
            Log::Info("Rewarded ad full screen content closed.");
            if (!self) return;
            // This has to come before LoadRewardedAd. With the screen reference gone, the load no
            // longer takes the closed ad for a playing one: if rewardedAd still points to it, the
            // load destroys it and requests the next.
            if (self->rewardedOnScreen_.get() == shown) self->rewardedOnScreen_.reset();
            self->LoadRewardedAd();
            ToggleMasterAudio(false);
            if (self->OnAdFullyCloseEvent) {
                // The callback is moved out and the member cleared before the call, so it runs
                // once, and a callback that calls ShowRewardAds again can store a new close
                // callback without losing it. It runs last, when the screen reference is free and
                // the sound has been switched back.
                Callback onClosed = std::move(self->OnAdFullyCloseEvent);
                self->OnAdFullyCloseEvent = nullptr;
                onClosed();
            }
        },
        this));
    Keep(ad.fullScreenContentFailed.Subscribe(
        [self, shown](const engine::AdError& error) {
            Log::Error("Rewarded ad failed to open full screen content with error : " + error.ToString());
            // Clearing the reference lets the next ShowRewardAds past its check for an ad on the
            // screen. rewardedAd is left as it is; CanShowAd then decides whether it can be used
            // or another must be loaded.
            if (self && self->rewardedOnScreen_.get() == shown) self->rewardedOnScreen_.reset();
        },
        this));
}

// Ends in one of three ways: an ad already playing turns the call away, a ready ad is shown, or
// the player sees the loading notice while a new ad is requested. onFail runs in the first and
// last case. The reward and close callbacks are stored before Show because the ad's handlers read
// them from the service.
void AdsService::ShowRewardAds(Callback onRewarded, Callback onAdClosed, Callback onFail) {
    if (rewardedOnScreen_) {
        // One full-screen ad at a time: a call while one plays (a button pressed through it)
        // finds none ready, and the ad on the screen keeps its callbacks to its reward and close;
        // the next ad is asked for when it closes.
        ShowAdLoading();
        if (onFail) onFail();
        return;
    }
    currentOnRewardedEvent = std::move(onRewarded);
    if (onAdClosed) OnAdFullyCloseEvent = std::move(onAdClosed);
    if (rewardedAd && rewardedAd->CanShowAd()) {
        // The player may leave the game from the ad: what changed before it is on the disk.
        DataPersistenceManager::SaveNowIfAny();
        // Set before Show so that the close and failure handlers find the ad they must release.
        // This second shared pointer also keeps the playing ad alive if LoadRewardedAd lets go of
        // rewardedAd meanwhile.
        rewardedOnScreen_ = rewardedAd;
        engine::Ref<AdsService> self(this);
        rewardedAd->Show([self](const engine::Reward&) {
            if (!self) return;
            // Moved out and cleared before the call, as with the close callback, so one request is
            // rewarded at most once. The game resumes afterwards even if no reward callback was
            // given.
            if (self->currentOnRewardedEvent) {
                Callback onReward = std::move(self->currentOnRewardedEvent);
                self->currentOnRewardedEvent = nullptr;
                onReward();
            }
            if (GameManager::instance) GameManager::instance->ResumeGame();
        });
        return;
    }
    // Repeated presses while a load is under way show the notice and call onFail each time, but
    // LoadRewardedAd returns early and sends no second request.
    ShowAdLoading();
    if (onFail) onFail();
    LoadRewardedAd();
}

// --- banner ---

void AdsService::LoadBannerAd() {
    // One view serves all later loads until DestroyBannerAd drops it; the next load then creates a
    // new view and subscribes its handlers afresh.
    if (!bannerView) {
        Log::Info("AdsService: Creating banner view");
        bannerView = Network().CreateBannerView(_adUnitId_Banner, engine::AdSize::Banner(), engine::AdPosition::Bottom);
        // Once per view, so a view asked to load again does not report everything twice.
        RegisterBannerHandlers(*bannerView);
    }
    engine::AdRequest request;
    request.AddKeyword(adKeyword);
    Log::Info("Loading banner ad.");
    bannerView->LoadAd(request);
}

void AdsService::RegisterBannerHandlers(engine::BannerView& view) {
    // Taken from the member, not from the parameter, so bannerView must already hold this view. It
    // is weak because the view stores the handler, and a shared pointer in it would make the view
    // keep itself alive.
    std::weak_ptr<engine::BannerView> weak = bannerView;
    Keep(view.loaded.Subscribe(
        [weak] {
            auto loaded = weak.lock();
            Log::Info("Banner view loaded an ad with response : " +
                      (loaded ? loaded->GetResponseInfo().ToString() : std::string()));
        },
        this));
    Keep(view.loadFailed.Subscribe(
        [](const engine::LoadAdError& error) {
            Log::Error("Banner view failed to load an ad with error : " + error.ToString());
        },
        this));
    Keep(view.paid.Subscribe([](const engine::AdValue& value) { Log::Info(PaidText("Banner view", value)); },
                             this));
    Keep(view.impressionRecorded.Subscribe([] { Log::Info("Banner view recorded an impression."); }, this));
    Keep(view.clicked.Subscribe([] { Log::Info("Banner view was clicked."); }, this));
    Keep(view.fullScreenContentOpened.Subscribe([] { Log::Info("Banner view full screen content opened."); },
                                                this));
    Keep(view.fullScreenContentClosed.Subscribe([] { Log::Info("Banner view full screen content closed."); },
                                                this));
}

void AdsService::DestroyBannerAd() {
    if (!bannerView) return;
    Log::Info("AdsService: Destroying banner ad.");
    bannerView->Destroy();
    bannerView.reset();
}

// --- interstitial ---

void AdsService::LoadInterstitialAd() {
    // The old interstitial goes before the new one is requested, so ShowInterstitial finds none
    // ready until the answer arrives.
    if (interstitialAd) {
        interstitialAd->Destroy();
        interstitialAd.reset();
    }
    Log::Info("Loading the interstitial ad.");
    engine::AdRequest request;
    request.AddKeyword(adKeyword);
    engine::Ref<AdsService> self(this);
    Network().LoadInterstitialAd(
        _adUnitId_Interstitial, request,
        [self](std::shared_ptr<engine::InterstitialAd> ad, const engine::LoadAdError* error) {
            if (!self) return;
            if (!ad || error) {
                Log::Error("AdsService: interstitial ad failed to load an ad with error : " +
                           (error ? error->ToString() : std::string("no ad")));
                return;
            }
            Log::Info("AdsService: Interstitial ad loaded with response : " + ad->GetResponseInfo().ToString());
            self->RegisterInterstitialHandlers(*ad);
            // When two loads overlap, the later answer wins and the ad it replaces is destroyed.
            if (self->interstitialAd && self->interstitialAd != ad) self->interstitialAd->Destroy();
            self->interstitialAd = std::move(ad);
        });
}

void AdsService::RegisterInterstitialHandlers(engine::InterstitialAd& ad) {
    engine::Ref<AdsService> self(this);
    Keep(ad.paid.Subscribe(
        [](const engine::AdValue& value) { Log::Info(PaidText("Interstitial ad", value)); }, this));
    Keep(ad.impressionRecorded.Subscribe([] { Log::Info("Interstitial ad recorded an impression."); }, this));
    Keep(ad.clicked.Subscribe([] { Log::Info("Interstitial ad was clicked."); }, this));
    Keep(ad.fullScreenContentOpened.Subscribe(
        [] { Log::Info("Interstitial ad full screen content opened."); }, this));
    Keep(ad.fullScreenContentClosed.Subscribe(
        [self] {
            Log::Info("Interstitial ad full screen content closed.");
            // The closed ad is still in interstitialAd at this point; the load destroys it and
            // then requests the next one.
            if (self) self->LoadInterstitialAd();
        },
        this));
    Keep(ad.fullScreenContentFailed.Subscribe(
        [](const engine::AdError& error) {
            Log::Error("Interstitial ad failed to open full screen content with error : " + error.ToString());
        },
        this));
}

// Shows an ad that is already loaded and never requests one itself, so LoadInterstitialAd must
// have been called and answered beforehand. Progress is saved before Show, as for rewarded ads.
void AdsService::ShowInterstitial() {
    if (interstitialAd && interstitialAd->CanShowAd()) {
        Log::Info("AdsService: Showing interstitial ad.");
        DataPersistenceManager::SaveNowIfAny();
        interstitialAd->Show();
        return;
    }
    Log::Error("AdsService: Interstitial ad is not ready yet.");
    ShowAdLoading();
}

void AdsService::ShowAdLoading() {
    if (helper) helper->ShowAdLoading();
}

}  // namespace game
