/*
 * Drives the simulated ad network through a real engine, stepping frames by hand so that load
 * times, ad lengths and event order can be checked exactly. Ads are requested from the network,
 * answered by callback after a simulated delay, then shown, clicked, closed or destroyed.
 * Full-screen events are written to one journal with their frame number. With main-thread raising
 * on, a call such as Show changes the network's state at once but its events reach listeners in
 * the next frame, so a test must step the engine before it reads them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/AdNetwork.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// Thirty of these steps make one second, so the default load time of 1 s takes 30 frames.
constexpr double kFrame = 1.0 / 30.0;

// Owns an engine, the journal and the subscriptions to loaded ads. The connections are declared
// after the engine, so they are released before it is torn down at the end of a test.
class AdNetworkTest : public ::testing::Test {
public:
    // The default settings live in the fixture: a defaulted temporary settings argument made
    // g++ 12 at -O3 warn (falsely) that its strings may be used uninitialised when destroyed.
    AdNetwork& Network() { return Network(defaults); }
    // Adds the network to the current engine and turns on main-thread raising, which the tests of
    // next-frame delivery rely on. Tests that need another network with different settings rebuild
    // the engine first, then call this once for it.
    AdNetwork& Network(const AdsConfig& config) {
        AdNetwork& network = engine->AddSystem<AdNetwork>(AdNetwork::kOrder, config);
        network.SetRaiseEventsOnMainThread(true);
        return network;
    }

    const AdsConfig defaults;

    // The frame number is part of the entry, so a comparison of strings checks both the order of
    // events and the frame they came in.
    void Note(const std::string& what) { journal.push_back(what + "@" + std::to_string(Time::frameCount())); }

    // Loads a rewarded ad and waits for the response; null (with `error` set) when none came.
    std::shared_ptr<RewardedAd> LoadRewarded(AdNetwork& network,
                                             std::optional<LoadAdError>* error = nullptr) {
        // The callback writes to these locals by reference, so the answer has to arrive while the
        // loop below is still stepping the engine.
        std::shared_ptr<RewardedAd> loaded;
        bool answered = false;
        network.LoadRewardedAd(network.config().rewardedUnitId,
                               AdRequest{}.AddKeyword(network.config().keyword),
                               [&](std::shared_ptr<RewardedAd> ad, const LoadAdError* e) {
                                   answered = true;
                                   loaded = std::move(ad);
                                   // The error is copied out so that the test can examine it after
                                   // the callback has returned.
                                   if (e && error) *error = *e;
                               });
        // The limit of 300 frames is 10 s, ten times the default load time. A request that gets no
        // answer fails the expectation below and does not hang the test.
        for (int i = 0; i < 300 && !answered; ++i) engine->Step(kFrame);
        EXPECT_TRUE(answered);
        // Listening starts before the caller can show the ad, so the journal holds its events from
        // the first one on.
        if (loaded) Listen(*loaded);
        return loaded;
    }

    // Stores every connection in the fixture so that the subscriptions last beyond this call. An
    // ad loaded without LoadRewarded must be passed here by the test itself.
    void Listen(FullScreenAd& ad) {
        kept.push_back(ad.fullScreenContentOpened += [this] { Note("opened"); });
        kept.push_back(ad.impressionRecorded += [this] { Note("impression"); });
        kept.push_back(ad.paid += [this](const AdValue& v) {
            Note("paid " + std::to_string(v.valueMicros) + " " + v.currencyCode);
        });
        kept.push_back(ad.clicked += [this] { Note("clicked"); });
        kept.push_back(ad.fullScreenContentClosed += [this] { Note("closed"); });
        kept.push_back(ad.fullScreenContentFailed +=
                       [this](const AdError& e) { Note("failed " + std::to_string(e.codeValue())); });
    }

    // Optional so that a test can destroy the engine halfway, or replace it to start again with a
    // new network.
    std::optional<Engine> engine{std::in_place};
    std::vector<ScopedConnection> kept;  // the listeners on every ad loaded
    std::vector<std::string> journal;
};

// Follows one rewarded ad from request to close. It checks that the reward comes when the playing
// time is over, and that the ad then stays on screen until it is closed.
TEST_F(AdNetworkTest, RewardedAdIsEarnedOnlyAtTheEndThenClosedByThePlayer) {
    AdNetwork& network = Network();
    const double requestedAt = Time::unscaledTime();
    auto ad = LoadRewarded(network);
    ASSERT_TRUE(ad);
    EXPECT_NEAR(Time::unscaledTime() - requestedAt, 1.0, 1e-6);  // the default load time
    EXPECT_TRUE(ad->CanShowAd());
    EXPECT_EQ(ad->GetResponseInfo().loadLatencyMillis, 1000);
    ASSERT_EQ(network.requests().size(), 1u);
    EXPECT_TRUE(network.requests()[0].request.HasKeyword("parkidle-sample"));

    // Read before Show, because the events queued by Show are expected in exactly the frame after
    // this one.
    const auto showFrame = Time::frameCount();
    ad->Show([&](const Reward& r) {
        Note("reward " + r.type + " " + std::to_string(static_cast<int>(r.amount)));
    });
    EXPECT_TRUE(journal.empty()) << "events wait for the main thread's next frame";
    EXPECT_FALSE(ad->CanShowAd());
    const std::string next = "@" + std::to_string(showFrame + 1);
    engine->Step(kFrame);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"opened" + next, "impression" + next, "paid 12000 USD" + next}));

    std::optional<AdPresentation> p = network.CurrentPresentation();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->format, AdFormat::Rewarded);
    EXPECT_DOUBLE_EQ(p->durationSeconds, 5.0);
    EXPECT_TRUE(p->canClose);
    EXPECT_FALSE(p->finished);

    journal.clear();
    // Together with the single step above, 4.8 s makes 145 frames or about 4.833 s, which leaves
    // about 0.167 s of the 5 s ad.
    engine->RunSeconds(4.8);
    EXPECT_TRUE(journal.empty()) << "no reward before the end";
    EXPECT_NEAR(network.CurrentPresentation()->remainingSeconds, 5.0 - 4.8 - kFrame, 1e-6);
    // Nine more frames bring the total to about 5.13 s, past the end of the ad.
    engine->RunSeconds(0.3);
    ASSERT_EQ(journal.size(), 1u);
    // The frame stamp is cut off, since the test does not fix the frame in which the reward falls.
    EXPECT_EQ(journal[0].substr(0, journal[0].find('@')), "reward Reward 1");
    p = network.CurrentPresentation();
    ASSERT_TRUE(p) << "the finished ad waits for the close button";
    EXPECT_TRUE(p->finished && p->rewardEarned);
    EXPECT_EQ(p->remainingSeconds, 0.0);

    journal.clear();
    // The ad leaves the screen during the call, while its closed event is held for the next frame.
    // That is why the journal is still empty two lines on.
    EXPECT_TRUE(network.ClosePresentation());
    EXPECT_FALSE(network.CurrentPresentation());
    EXPECT_TRUE(journal.empty());
    engine->Step(kFrame);
    EXPECT_EQ(journal, (std::vector<std::string>{"closed@" + std::to_string(Time::frameCount())}));
    engine->RunSeconds(6.0);
    EXPECT_EQ(journal.size(), 1u) << "nothing more after the close";
}

// Stops a 5 s ad after 2 s in two ways, through the close button and through the scripted player.
// Both must end with a closed event and no reward.
TEST_F(AdNetworkTest, PlayerWhoClosesEarlyGetsNoReward) {
    struct Case {
        const char* name;
        bool scripted;  // the scripted player closes, or the test presses the close button
    };
    for (const Case& c : {Case{"close button", false}, Case{"scripted early close", true}}) {
        SCOPED_TRACE(c.name);
        // Each case needs its own network built from its own settings. The journal belongs to the
        // fixture, so it has to be emptied separately.
        engine.reset();
        engine.emplace();
        journal.clear();
        AdsConfig config;
        if (c.scripted) config.closeEarlyAfterSeconds = 2.0;
        AdNetwork& network = Network(config);
        auto ad = LoadRewarded(network);
        ASSERT_TRUE(ad);
        bool rewarded = false;
        ad->Show([&](const Reward&) { rewarded = true; });
        engine->RunSeconds(2.0);
        if (!c.scripted) {
            EXPECT_TRUE(network.ClosePresentation());
        }
        // Delivers the closed event, then runs to 8 s after Show. A reward still timed for the
        // ad's normal end at 5 s would show up here.
        engine->RunSeconds(6.0);
        EXPECT_FALSE(rewarded);
        EXPECT_FALSE(network.CurrentPresentation());
        ASSERT_FALSE(journal.empty());
        EXPECT_EQ(journal.back().substr(0, 6), "closed");
    }
}

// With automatic watching the test never calls ClosePresentation, so the network itself has to
// take the ad down when it ends.
TEST_F(AdNetworkTest, AutoWatchPlaysToTheEndAndClosesByItself) {
    AdsConfig config;
    config.autoWatch = true;
    config.rewardedSeconds = 2.0;
    AdNetwork& network = Network(config);
    auto ad = LoadRewarded(network);
    ASSERT_TRUE(ad);
    ad->Show([&](const Reward&) { Note("reward"); });
    // That is 63 frames, three more than the 2 s ad needs.
    engine->RunSeconds(2.1);
    // Stops the test before the two entries are read from the back of the journal, which would be
    // out of range in a shorter one.
    ASSERT_GE(journal.size(), 2u);
    // The reward comes before the close, in the same frame.
    const std::string rewardAt = journal[journal.size() - 2], closedAt = journal.back();
    EXPECT_EQ(rewardAt.substr(0, 6), "reward");
    EXPECT_EQ(closedAt.substr(0, 6), "closed");
    // Only the parts from the '@' on are compared, so equality means the same frame.
    EXPECT_EQ(rewardAt.substr(rewardAt.find('@')), closedAt.substr(closedAt.find('@')));
    EXPECT_FALSE(network.CurrentPresentation());
}

// Runs one failing load for each cause. A failure reaches the same callback as a success, with a
// null ad and an error, so LoadRewarded still counts as answered.
TEST_F(AdNetworkTest, LoadErrors) {
    struct Case {
        const char* name;
        // Edits a default configuration. The lambdas in the table capture nothing, which is what
        // lets them convert to a plain function pointer.
        void (*configure)(AdsConfig&);
        AdErrorCode code;
    };
    const Case cases[] = {
        {"fill rate 0", [](AdsConfig& c) { c.fillRate = 0.0; }, AdErrorCode::NoFill},
        {"network unreachable", [](AdsConfig& c) { c.networkReachable = false; }, AdErrorCode::NetworkError},
        {"empty unit id", [](AdsConfig& c) { c.rewardedUnitId.clear(); }, AdErrorCode::InvalidRequest},
        {"banner unit for a rewarded ad", [](AdsConfig& c) { c.rewardedUnitId = c.bannerUnitId; },
         AdErrorCode::InvalidRequest},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.reset();
        engine.emplace();
        AdsConfig config;
        // The settings are changed before the network is built, so they apply from its first
        // request.
        c.configure(config);
        AdNetwork& network = Network(config);
        std::optional<LoadAdError> error;
        EXPECT_FALSE(LoadRewarded(network, &error));
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code, c.code);
        EXPECT_FALSE(error->message.empty());
        // The readable text has to carry the numeric code, not just the message.
        EXPECT_NE(error->ToString().find("Code: " + std::to_string(static_cast<int>(c.code))),
                  std::string::npos);
        // A failed load still gets a response id.
        EXPECT_FALSE(error->responseInfo.responseId.empty());
    }
}

// Checks that random fill is repeatable: the same seed gives the same pattern of filled and
// refused requests, and another seed gives a different one.
TEST_F(AdNetworkTest, FillDecisionsFollowTheSeed) {
    // Builds a new engine and network for the seed, sends 24 requests at once and returns one
    // character per answer, '1' for an ad and '0' for a refusal.
    auto outcomes = [&](std::uint64_t seed) {
        engine.reset();
        engine.emplace();
        AdsConfig config;
        config.seed = seed;
        config.fillRate = 0.5;
        AdNetwork& network = Network(config);
        std::string filled;
        for (int i = 0; i < 24; ++i)
            network.LoadInterstitialAd(
                config.interstitialUnitId, {},
                [&](std::shared_ptr<InterstitialAd> ad, const LoadAdError*) { filled += ad ? '1' : '0'; });
        // Slightly longer than the 1 s load time, so all the answers arrive before the string they
        // write to goes out of scope.
        engine->RunSeconds(1.1);
        return filled;
    };
    const std::string first = outcomes(7);
    EXPECT_EQ(first.size(), 24u);
    EXPECT_EQ(outcomes(7), first);
    EXPECT_NE(first.find('1'), std::string::npos);
    // Both characters must occur, which shows that a rate of 0.5 really mixes the results. As the
    // seed is fixed, this cannot vary from run to run.
    EXPECT_NE(first.find('0'), std::string::npos);
    EXPECT_NE(outcomes(8), first);
}

// Covers three ways in which Show can be refused: the ad fails to open, the ad was already used,
// and the screen is taken by another ad.
TEST_F(AdNetworkTest, ShowFailures) {
    // Scripted failure to open: the ad is used up, nothing is on screen, no reward, no close.
    AdsConfig config;
    config.failToOpen = true;
    AdNetwork& network = Network(config);
    auto ad = LoadRewarded(network);
    ASSERT_TRUE(ad);
    bool rewarded = false;
    ad->Show([&](const Reward&) { rewarded = true; });
    EXPECT_FALSE(network.CurrentPresentation());
    engine->RunSeconds(6.0);
    // One entry in total, so the failure came without opened, impression, paid or closed events.
    EXPECT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0].substr(0, 8), "failed 0");
    EXPECT_FALSE(rewarded);
    EXPECT_FALSE(ad->CanShowAd());

    // A second show of the same ad, and a show while another ad is on screen.
    network.config().failToOpen = false;
    journal.clear();
    // The failed attempt above used this ad up, so it is refused with code 4. The loads that
    // follow step the engine and deliver this event, which puts it first in the journal.
    ad->Show(nullptr);
    auto second = LoadRewarded(network);
    auto third = LoadRewarded(network);
    // The second ad takes the screen, so the third is refused with code 6 in the same frame.
    second->Show(nullptr);
    third->Show(nullptr);
    engine->Step(kFrame);
    std::vector<std::string> kinds;
    // Frame stamps are removed because the first failure was delivered in an earlier frame than
    // the other events.
    for (const std::string& e : journal) kinds.push_back(e.substr(0, e.find('@')));
    EXPECT_EQ(kinds,
              (std::vector<std::string>{"failed 4", "opened", "impression", "paid 12000 USD", "failed 6"}));
    EXPECT_TRUE(third->CanShowAd()) << "an ad refused for a busy screen can be shown later";
}

// Switches raising on the main thread off after the load and takes no step after Show, so entries
// in the journal can only have come from inside the call.
TEST_F(AdNetworkTest, WithoutTheMainThreadSwitchEventsArriveInsideTheCall) {
    AdNetwork& network = Network();
    auto ad = LoadRewarded(network);
    ASSERT_TRUE(ad);
    network.SetRaiseEventsOnMainThread(false);
    ad->Show(nullptr);
    EXPECT_EQ(journal.size(), 3u);  // opened, impression, paid before Show returned
}

// Records what it sees in its own Update, to show that ad events come before the frame's updates.
class UpdateWatcher : public Component {
public:
    explicit UpdateWatcher(std::vector<std::string>& journal) : journal_(journal) {}
    void Update() override { journal_.push_back("update@" + std::to_string(Time::frameCount())); }

private:
    // Refers to the journal that the ad listeners also write to, so that events and updates land
    // in one list and their order can be compared.
    std::vector<std::string>& journal_;
};

TEST_F(AdNetworkTest, EventsComeAtTheStartOfAFrameInTheOrderTheyHappened) {
    AdNetwork& network = Network();
    auto ad = LoadRewarded(network);
    ASSERT_TRUE(ad);
    // Added after the load, because LoadRewarded steps the engine and each of those frames would
    // add an update entry.
    GameObject::Create("watcher").AddComponent<UpdateWatcher>(journal);
    // Show, click and close follow one another without a step between them. Their five events
    // queue up and must all come out in the next frame, in call order and ahead of the update.
    ad->Show(nullptr);
    network.ClickPresentation();
    network.ClosePresentation();
    engine->Step(kFrame);
    // Appended rather than `"literal" + at`, which g++ 12 at -O3 falsely flags as overlapping copies.
    std::vector<std::string> expected = {"opened", "impression", "paid 12000 USD", "clicked", "closed", "update"};
    // Read after the step, the frame count is that of the frame just run, and all six entries must
    // carry it.
    for (std::string& e : expected) e.append("@").append(std::to_string(Time::frameCount()));
    EXPECT_EQ(journal, expected);
}

// A rewarded ad can be closed from the start, but an interstitial refuses for a while. It is still
// refused 1 s after Show and allowed by 3.1 s.
TEST_F(AdNetworkTest, InterstitialOffersItsCloseButtonLater) {
    AdNetwork& network = Network();
    std::shared_ptr<InterstitialAd> ad;
    network.LoadInterstitialAd(
        network.config().interstitialUnitId, {},
        [&](std::shared_ptr<InterstitialAd> loaded, const LoadAdError*) { ad = loaded; });
    engine->RunSeconds(1.0);
    ASSERT_TRUE(ad);
    // This ad did not come through LoadRewarded, so the listeners are attached here, before it is
    // shown.
    Listen(*ad);
    ad->Show();
    engine->RunSeconds(1.0);
    EXPECT_FALSE(network.CurrentPresentation()->canClose);
    // A refused close returns false and leaves the ad on screen.
    EXPECT_FALSE(network.ClosePresentation());
    engine->RunSeconds(2.1);
    EXPECT_TRUE(network.CurrentPresentation()->canClose);
    EXPECT_TRUE(network.ClosePresentation());
    engine->Step(kFrame);
    EXPECT_EQ(journal.back().substr(0, 6), "closed");
}

TEST_F(AdNetworkTest, DestroyedAdsAreSilentAndHandlesOutliveTheNetwork) {
    AdNetwork& network = Network();
    auto ad = LoadRewarded(network);
    ASSERT_TRUE(ad);
    bool rewarded = false;
    ad->Show([&](const Reward&) { rewarded = true; });
    // The opening events are still queued at this point. Destroying the ad must drop them as well
    // as the presentation and the later reward, which is why the journal stays empty.
    ad->Destroy();
    EXPECT_FALSE(network.CurrentPresentation());
    engine->RunSeconds(6.0);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(rewarded);

    // This local handle hides the fixture's list of the same name.
    auto kept = LoadRewarded(network);
    ASSERT_TRUE(kept);
    // Destroys the network while the test still holds the ad. The shared pointer keeps the ad
    // object alive, and it must cope with having no network behind it.
    engine.reset();
    EXPECT_FALSE(kept->CanShowAd());
    kept->Show(nullptr);  // logs, does not crash
    kept->Destroy();
}

// Sends two initialisation requests before the first has finished. Both callbacks must be answered
// once the 500 ms of the simulated adapters have passed: not by 0.4 s, but by 0.6 s.
TEST_F(AdNetworkTest, InitializationReportsAdapterStatuses) {
    AdsConfig config;
    config.adapters = {"first", "second"};
    AdNetwork& network = Network(config);
    std::vector<std::string> statuses;
    network.Initialize([&](const InitializationStatus& s) { statuses.push_back(s.ToString()); });
    network.Initialize(
        [&](const InitializationStatus& s) { statuses.push_back(s.AllReady() ? "ready" : "not"); });
    engine->RunSeconds(0.4);
    EXPECT_TRUE(statuses.empty());
    engine->RunSeconds(0.2);
    ASSERT_EQ(statuses.size(), 2u);
    EXPECT_EQ(statuses[0],
              "first: Ready (Simulated adapter is ready, 500 ms); second: Ready (Simulated adapter is ready, "
              "500 ms)");
    EXPECT_EQ(statuses[1], "ready");
    EXPECT_TRUE(network.initialized());
    // The network is ready by now, so this callback is answered by the next frame without another
    // 500 ms wait.
    network.Initialize([&](const InitializationStatus& s) { statuses.push_back(s.ToString()); });
    engine->Step(kFrame);
    EXPECT_EQ(statuses.size(), 3u);
}

// Takes a banner view through load, hide, show, click, failed reload and destruction. Visibility
// is read from the network, and events are collected in a local list.
TEST_F(AdNetworkTest, BannerShowHideAndDestroy) {
    AdNetwork& network = Network();
    auto banner =
        network.CreateBannerView(network.config().bannerUnitId, AdSize::Banner(), AdPosition::Bottom);
    std::vector<std::string> events;
    // Declared after the list of events, so the connections go before the list that their
    // callbacks write to.
    std::vector<ScopedConnection> listening;
    listening.push_back(banner->loaded += [&] { events.push_back("loaded"); });
    listening.push_back(banner->loadFailed += [&](const LoadAdError& e) {
        events.push_back("failed " + std::to_string(e.codeValue()));
    });
    listening.push_back(banner->impressionRecorded += [&] { events.push_back("impression"); });
    listening.push_back(banner->paid +=
                        [&](const AdValue& v) { events.push_back("paid " + std::to_string(v.valueMicros)); });
    listening.push_back(banner->clicked += [&] { events.push_back("clicked"); });

    EXPECT_TRUE(network.VisibleBanners().empty()) << "an empty view shows nothing";
    banner->LoadAd(AdRequest{}.AddKeyword("parkidle-sample"));
    engine->RunSeconds(1.0);
    ASSERT_EQ(network.VisibleBanners().size(), 1u);
    // A copy, so the id can still be used after the banner has been hidden and has left the
    // visible list.
    const BannerPresentation shown = network.VisibleBanners()[0];
    EXPECT_EQ(shown.size, AdSize::Banner());
    EXPECT_EQ(shown.position, AdPosition::Bottom);
    // One more frame delivers any events that were queued in the last frame of the load.
    engine->Step(kFrame);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "impression", "paid 400"}));

    banner->Hide();
    EXPECT_TRUE(network.VisibleBanners().empty());
    // A hidden banner cannot be clicked. The same id works again once the view is shown.
    EXPECT_FALSE(network.ClickBanner(shown.id));
    banner->Show();
    EXPECT_TRUE(network.ClickBanner(shown.id));
    engine->RunFrames(3);
    EXPECT_EQ(events.size(), 4u) << "shown again: no second impression, only the click";
    EXPECT_EQ(events.back(), "clicked");

    // A failed reload keeps the ad on screen.
    network.config().fillRate = 0.0;
    banner->LoadAd({});
    engine->RunSeconds(1.1);
    // Code 3 is the result of a fill rate of 0.
    EXPECT_EQ(events.back(), "failed 3");
    EXPECT_EQ(network.VisibleBanners().size(), 1u);

    // This load is still pending when the view is destroyed, and the 1.1 s that follow run past
    // its answer time.
    banner->LoadAd({});
    banner->Destroy();
    engine->RunSeconds(1.1);
    EXPECT_TRUE(network.VisibleBanners().empty());
    EXPECT_EQ(events.back(), "failed 3") << "a destroyed view raises nothing";
}

}  // namespace
