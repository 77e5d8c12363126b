/*
 * Drives the ads service against a simulated network and checks what its callers observe: which
 * callbacks run and in which order, when sound is muted, when the loading notice shows and when
 * the next ad is requested. A test fills in an ad configuration, calls Start to build the engine
 * and the service, then advances time by stepping frames. Show records the callbacks of one call
 * as text, so a test can compare the whole sequence at once. Requests, visible banners and the
 * current presentation are read from the network itself, and the rest from captured log lines.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/ads/AdNetwork.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/DefaultControls.h"
#include "game/flow/GameManager.h"
#include "game/services/AdsHelper.h"
#include "game/services/AdsService.h"
#include "game/services/AudioManager.h"

using namespace game;
using engine::GameObject;

namespace {

constexpr double kFrame = 1.0 / 30.0;

// An engine with the simulated ad network (settings scripted per test), the audio system, a
// game manager and the ads service with its loading overlay.
class AdsServiceTest : public ::testing::Test {
protected:
    // Without an argument the fixture's own settings: a defaulted temporary settings argument made
    // g++ 12 at -O3 warn (falsely) that its strings may be used uninitialised when destroyed.
    void Start() { Start(defaults); }
    // The settings come by value because two of them are overwritten: a test can't choose its own
    // loadSeconds or initializeSeconds here. With 0.1 s to initialise and 0.5 s to load, the first
    // answer is due about 0.6 s after the start, which the waits in the tests rely on. Must run
    // before any other helper, since the pointers are null until then.
    void Start(engine::AdsConfig config) {
        config.loadSeconds = 0.5;
        config.initializeSeconds = 0.1;
        engine.emplace();
        network = &engine->AddSystem<engine::AdNetwork>(engine::AdNetwork::kOrder, config);
        audio = &engine->AddSystem<engine::AudioSystem>(900);
        game = &GameObject::Create("GameManager").AddComponent<GameManager>();
        audioManager = &GameObject::Create("AudioManager").AddComponent<AudioManager>();

        // The object stays inactive while it is put together, so the helper already has its
        // overlay template when the service is activated with it.
        GameObject& object = GameObject::Create("AdsService");
        object.SetActive(false);
        AdsHelper& helper = object.AddComponent<AdsHelper>();
        helper.loadingAdTemplate = ObjectTemplate([](GameObject* parent) -> GameObject& {
            return engine::DefaultControls::CreateUiObject("LoadingNotice", parent);
        });
        ads = &object.AddComponent<AdsService>();
        object.SetActive(true);
    }

    // Destroys the engine and the objects in it; the raw pointers of the fixture must not be used
    // after this.
    void TearDown() override { engine.reset(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->Step(kFrame);
    }
    // Adding 0.5 rounds to the nearest whole frame, where a plain cast could lose one to
    // floating-point error: 1.3 s gives 39 frames, 0.2 s gives 6.
    void RunSeconds(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5)); }

    // Runs until a rewarded ad is loaded (start-up and load take under a second).
    void WaitForRewardedAd() {
        // Gives up after 90 frames, or 3 s of game time, so a load that never succeeds fails the
        // assertion below instead of hanging the test. The pointer is tested first because no ad
        // object need exist yet.
        for (int i = 0; i < 90 && !(ads->rewardedAd && ads->rewardedAd->CanShowAd()); ++i) Step();
        ASSERT_TRUE(ads->rewardedAd && ads->rewardedAd->CanShowAd());
    }

    // Counts requests made, whatever their answer: a request the network refuses to fill is in the
    // record too.
    int RewardedRequests() const {
        int count = 0;
        for (const auto& r : network->requests()) count += r.format == engine::AdFormat::Rewarded ? 1 : 0;
        return count;
    }

    // Each child of the overlay canvas counts as one notice. Without a canvas the count is 0, so a
    // test can't tell "no overlay" from "an empty overlay" by it.
    int LoadingNotices() const {
        GameObject* overlay = GameObject::Find("PopUpAdsLoadingCanvas");
        return overlay ? static_cast<int>(overlay->children().size()) : 0;
    }

    // Records the callbacks of one ShowRewardAds call in the order they run.
    struct Calls {
        std::vector<std::string> order;
        // Stays at -1 until the close callback runs, a value none of the tests set as a time
        // scale.
        float timeScaleAtClose = -1.0f;
    };
    // The callbacks hold a reference to `calls`, so it must outlive all frames in which the
    // service may still run them. The tag is copied, which lets several calls write to one record
    // and still be told apart.
    void Show(Calls& calls, const std::string& tag = "") {
        ads->ShowRewardAds([&calls, tag] { calls.order.push_back(tag + "reward"); },
                           [&calls, tag] {
                               calls.order.push_back(tag + "closed");
                               calls.timeScaleAtClose = engine::Time::timeScale();
                           },
                           [&calls, tag] { calls.order.push_back(tag + "fail"); });
    }

    std::optional<engine::Engine> engine;
    // Copied on each use by Start, so changes to the running network's config leave it as it is.
    const engine::AdsConfig defaults;
    engine::AdNetwork* network = nullptr;
    engine::AudioSystem* audio = nullptr;
    GameManager* game = nullptr;
    AudioManager* audioManager = nullptr;
    AdsService* ads = nullptr;
};

TEST_F(AdsServiceTest, WithNoAdReadyTheCallFailsAtOnceShowsTheOverlayAndLoadsAgain) {
    engine::AdsConfig config;
    config.fillRate = 0.0;  // nothing ever loads
    Start(config);
    engine::LogCapture log;
    RunSeconds(1.0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Rewarded ad failed to load an ad sim-test/rewarded with error : "));
    // Taken after the start-up load has failed, so the difference below counts just the requests
    // that the call causes.
    const int requestsBefore = RewardedRequests();

    Calls calls;
    Show(calls);
    EXPECT_EQ(calls.order, std::vector<std::string>{"fail"});  // inside the call
    EXPECT_EQ(LoadingNotices(), 1);
    // No frame has been stepped since the call, so the new request was made inside it.
    EXPECT_EQ(RewardedRequests(), requestsBefore + 1);

    // 39 frames, just past the notice's 1.2 s and well past the 0.5 s that the new load needs to
    // fail.
    RunSeconds(1.3);
    EXPECT_EQ(LoadingNotices(), 0);  // the notice stays 1.2 s
    EXPECT_EQ(calls.order, std::vector<std::string>{"fail"});
    EXPECT_EQ(RewardedRequests(), requestsBefore + 1);  // a failed load is not retried by itself
}

TEST_F(AdsServiceTest, AWatchedAdRewardsOnceThenRestoresTheTimeScaleThenClosesOnce) {
    engine::AdsConfig config;
    config.autoWatch = true;
    config.rewardedSeconds = 2.0;
    Start(config);
    WaitForRewardedAd();
    // The speed the game should return to is 2 while the engine's time scale is 0. The close
    // callback must see 2, which shows that the scale was restored before it ran. The ad also has
    // to reach its end with game time stopped.
    game->currentTimeScale = 2.0f;  // the speed boost runs
    engine::Time::SetTimeScale(0.0f);
    const int requestsBefore = RewardedRequests();

    Calls calls;
    Show(calls);
    EXPECT_TRUE(calls.order.empty());
    RunSeconds(3.0);
    EXPECT_EQ(calls.order, (std::vector<std::string>{"reward", "closed"}));
    EXPECT_FLOAT_EQ(calls.timeScaleAtClose, 2.0f);  // ResumeGame ran right after the reward
    EXPECT_EQ(RewardedRequests(), requestsBefore + 1);  // the next ad, asked for on closing
    // Both stored callbacks are dropped after use, so a later ad can't run them a second time.
    EXPECT_EQ(ads->currentOnRewardedEvent, nullptr);
    EXPECT_EQ(ads->OnAdFullyCloseEvent, nullptr);

    // Two more seconds would expose a late repeat of either callback.
    RunSeconds(2.0);
    EXPECT_EQ(calls.order.size(), 2u);
}

TEST_F(AdsServiceTest, ClosedEarlyRunsOnlyTheCloseCallback) {
    engine::AdsConfig config;
    // The ad would last 5 s but is closed after 1 s, so the reward is never earned. Running for 6
    // s passes both moments, so a reward arriving at the full length would be caught as well.
    config.closeEarlyAfterSeconds = 1.0;
    config.rewardedSeconds = 5.0;
    Start(config);
    WaitForRewardedAd();
    Calls calls;
    Show(calls);
    RunSeconds(6.0);
    EXPECT_EQ(calls.order, std::vector<std::string>{"closed"});
}

// A tap before the first ad arrived asks for another; the ad shown meanwhile is watched to its
// end all the same when that second answer comes. Calls made while an ad plays (buttons pressed
// through it) fail at once and leave that ad its own reward and close.
TEST_F(AdsServiceTest, TheAdOnTheScreenKeepsItsCourseWhateverHappensWhileItPlays) {
    engine::AdsConfig config;
    config.autoWatch = true;
    config.rewardedSeconds = 1.0;
    Start(config);
    // Six frames: past the 0.1 s initialisation but short of the 0.6 s at which the first ad
    // arrives, so the early call finds nothing to show.
    RunSeconds(0.2);  // started, the first load under way
    Calls early, first;
    Show(early, "early ");
    EXPECT_EQ(early.order, std::vector<std::string>{"early fail"});
    WaitForRewardedAd();
    Show(first);
    RunSeconds(2.0);
    EXPECT_EQ(first.order, (std::vector<std::string>{"reward", "closed"}));

    // The longer ad leaves room for two calls while it plays, about 0.3 s and 1.3 s in. The last
    // 3.0 s then take the clock to 4.3 s, past its end.
    network->config().rewardedSeconds = 3.0;
    WaitForRewardedAd();
    Calls watched, during;
    Show(watched);
    RunSeconds(0.3);
    Show(during, "during ");
    RunSeconds(1.0);
    Show(during, "during ");
    EXPECT_TRUE(network->CurrentPresentation().has_value());
    RunSeconds(3.0);
    // One failure per call and nothing else: neither call took over the reward or the close of the
    // ad being watched.
    EXPECT_EQ(during.order, (std::vector<std::string>{"during fail", "during fail"}));
    EXPECT_EQ(watched.order, (std::vector<std::string>{"reward", "closed"}));
    EXPECT_FALSE(network->CurrentPresentation().has_value());
    WaitForRewardedAd();  // the next one, asked for on closing
}

// The ad loads normally and fails on opening. The empty record covers the fail callback too, so a
// caller hears nothing at all from this outcome and can learn of it just from the log.
TEST_F(AdsServiceTest, AnAdThatFailsToOpenRunsNeitherCallback) {
    engine::AdsConfig config;
    config.failToOpen = true;
    Start(config);
    WaitForRewardedAd();
    engine::LogCapture log;
    Calls calls;
    Show(calls);
    RunSeconds(3.0);
    EXPECT_TRUE(calls.order.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Rewarded ad failed to open full screen content with error : "));
    EXPECT_FALSE(audio->AllEventsMuted());
}

TEST_F(AdsServiceTest, SoundIsMutedWhileTheAdIsOnScreen) {
    engine::AdsConfig config;
    config.autoWatch = true;
    config.rewardedSeconds = 2.0;
    Start(config);
    WaitForRewardedAd();
    Calls calls;
    Show(calls);
    // Two frames give the opening time to reach the audio system.
    Step(2);
    EXPECT_TRUE(audio->AllEventsMuted());
    // Together with the two frames above this outlasts the 2 s ad, so the sound must be back by
    // then.
    RunSeconds(2.5);
    EXPECT_FALSE(audio->AllEventsMuted());
    EXPECT_EQ(calls.order.back(), "closed");
}

TEST_F(AdsServiceTest, OnlyTheLatestCallbacksArePendingAndANullCloseKeepsTheEarlierOne) {
    engine::AdsConfig config;
    // With a fill rate of 0 both calls below fail, and their reward and close callbacks are left
    // stored in the service.
    config.fillRate = 0.0;
    config.autoWatch = true;
    config.rewardedSeconds = 1.0;
    Start(config);
    RunSeconds(1.0);
    Calls first, second, third;
    Show(first, "1:");
    Show(second, "2:");
    EXPECT_EQ(first.order, std::vector<std::string>{"1:fail"});
    EXPECT_EQ(second.order, std::vector<std::string>{"2:fail"});

    network->config().fillRate = 1.0;
    RunSeconds(1.0);  // the loads of the failed calls were refused too
    // Failed loads are not retried, so the test has to ask again once the network can fill
    // requests.
    ads->LoadRewardedAd();
    WaitForRewardedAd();
    // The new reward callback replaces the one from call 2, but a null close leaves that call's
    // close in place. The ad shown now therefore ends with "3:reward" and "2:closed"; call 1 was
    // already replaced by call 2 and gets nothing more.
    ads->ShowRewardAds([&third] { third.order.push_back("3:reward"); }, nullptr, nullptr);
    RunSeconds(2.0);
    EXPECT_EQ(first.order, std::vector<std::string>{"1:fail"});
    EXPECT_EQ(second.order, (std::vector<std::string>{"2:fail", "2:closed"}));
    EXPECT_EQ(third.order, std::vector<std::string>{"3:reward"});
}

TEST_F(AdsServiceTest, RequestsCarryTheAccountUnitsAndKeyword) {
    engine::AdsConfig config;
    config.rewardedUnitId = "acct/rewarded-7";
    config.bannerUnitId = "acct/banner-7";
    config.interstitialUnitId = "acct/inter-7";
    config.keyword = "theme-park";
    Start(config);
    RunSeconds(1.0);
    ads->LoadBannerAd();
    ads->LoadInterstitialAd();
    // One rewarded request from the start-up plus the two made here. No frame is stepped in
    // between, so requests must be recorded as they are made.
    ASSERT_GE(network->requests().size(), 3u);
    for (const engine::AdRequestRecord& request : network->requests()) {
        EXPECT_TRUE(request.request.HasKeyword("theme-park"));
        switch (request.format) {
            case engine::AdFormat::Rewarded: EXPECT_EQ(request.unitId, "acct/rewarded-7"); break;
            case engine::AdFormat::Banner: EXPECT_EQ(request.unitId, "acct/banner-7"); break;
            case engine::AdFormat::Interstitial: EXPECT_EQ(request.unitId, "acct/inter-7"); break;
        }
    }
}

TEST_F(AdsServiceTest, BannerLoadsIntoOneViewAndGoesOnDestroy) {
    Start();
    engine::LogCapture log;
    ads->LoadBannerAd();
    // Kept to compare identity: the second load must reuse this view, which is why one creation
    // but two loads are logged.
    auto firstView = ads->bannerView;
    ads->LoadBannerAd();
    EXPECT_EQ(ads->bannerView, firstView);
    EXPECT_EQ(log.Count("AdsService: Creating banner view"), 1);
    EXPECT_EQ(log.Count("Loading banner ad."), 2);
    RunSeconds(1.0);
    EXPECT_EQ(network->VisibleBanners().size(), 1u);
    EXPECT_TRUE(log.Contains("Banner view loaded an ad with response : ResponseId: "));
    EXPECT_EQ(log.Count("Banner view recorded an impression."), 1);

    ads->DestroyBannerAd();
    EXPECT_EQ(ads->bannerView, nullptr);
    EXPECT_TRUE(network->VisibleBanners().empty());
    EXPECT_EQ(log.Count("AdsService: Destroying banner ad."), 1);
    // Destroying with no banner present does nothing, so the log count stays at 1.
    ads->DestroyBannerAd();
    EXPECT_EQ(log.Count("AdsService: Destroying banner ad."), 1);
}

TEST_F(AdsServiceTest, InterstitialShowsWhenLoadedAndLoadsTheNextOnClose) {
    engine::AdsConfig config;
    config.interstitialSeconds = 1.0;
    config.closeEarlyAfterSeconds = 1.0;
    config.interstitialClosableAfterSeconds = 0.0;
    Start(config);
    engine::LogCapture log;
    // Nothing has been loaded yet. The call logs an error and shows the notice, but unlike a
    // rewarded call it starts no load.
    ads->ShowInterstitial();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "AdsService: Interstitial ad is not ready yet."));
    EXPECT_EQ(LoadingNotices(), 1);

    ads->LoadInterstitialAd();
    RunSeconds(1.0);
    ASSERT_TRUE(ads->interstitialAd);
    ads->ShowInterstitial();
    EXPECT_TRUE(log.Contains("AdsService: Showing interstitial ad."));
    RunSeconds(2.0);
    EXPECT_TRUE(log.Contains("Interstitial ad full screen content closed."));
    // One load from the explicit call and one from the closing. A load started by the early
    // ShowInterstitial would make it 3.
    EXPECT_EQ(log.Count("Loading the interstitial ad."), 2);
}

TEST_F(AdsServiceTest, ASecondServiceRemovesItsWholeObject) {
    Start();
    GameObject& copy = GameObject::Create("AdsService copy");
    copy.AddComponent<AdsService>();
    // The duplicate is looked up after one frame. Its whole object must be gone, not just the
    // component, and the first service stays the instance.
    Step();
    EXPECT_EQ(AdsService::instance, ads);
    EXPECT_EQ(GameObject::Find("AdsService copy"), nullptr);
}

}  // namespace
