#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DateTimeText.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/ManualClock.h"
#include "engine/platform/TemporaryFolder.h"
#include "game/economy/GoldManager.h"
#include "game/economy/UserLevel.h"
#include "game/flow/GameBootstrap.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneLoader.h"
#include "game/hud/UIManager.h"
#include "game/progression/AreaManager.h"
#include "game/progression/GateManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/IntroScene.h"
#include "game/scenes/ParkScene.h"

using namespace game;
using engine::LogLevel;
using engine::RecordedAudioEvent;
using engine::SceneManager;

namespace {

constexpr double kFrame = 1.0 / 30.0;

// One launch of the game on a data folder, as the simulator makes it, with an ear on the audio.
class Launch {
public:
    explicit Launch(const std::string& dataDir) {
        BootstrapOptions options;
        options.dataDir = dataDir;
        auto backend = std::make_unique<engine::RecordingAudioBackend>();
        // The plain pointer is taken before the move, after which backend is null. The options own
        // the recorder from then on and hand it to the game.
        audio = backend.get();
        options.audio = std::move(backend);
        options.straightLineWalking = true;
        InstallGame(engine, std::move(options));
    }
    // The body runs before the engine member is destroyed, so quitting and shutting down still
    // have a live engine. The next launch reads the leaving time that this end has stored.
    ~Launch() {
        engine.Quit();
        ShutdownGame();
        engine::DataFolder::ClearOverride();
    }

    // Steps frames until `done`; the real seconds it took.
    double StepUntil(const std::function<bool()>& done, double limitSeconds) {
        // Unscaled time goes on counting while the time scale is 0 behind the loading screen, so
        // the limit can still end the loop.
        const double from = engine::Time::unscaledTime();
        while (!done() && engine::Time::unscaledTime() - from < limitSeconds) engine.Step(kFrame);
        // The condition is called again here, after the loop, so it must not change anything when
        // it is called.
        EXPECT_TRUE(done()) << "not reached in " << limitSeconds << " s";
        return engine::Time::unscaledTime() - from;
    }
    int Played(const char* sound) const { return audio->Count(RecordedAudioEvent::Kind::Started, sound); }

    engine::Engine engine;
    engine::RecordingAudioBackend* audio = nullptr;
};

// True if the texts appear in the log in this order, with other entries allowed between them. For
// the texts A, B the log A, X, B passes, but B, A fails: B is passed over while A is awaited, and
// no B follows. One entry matches one text at most, so a text listed twice needs two entries.
bool InOrder(const engine::LogCapture& log, std::initializer_list<const char*> texts) {
    auto text = texts.begin();
    for (const engine::LogEntry& entry : log.Entries())
        if (text != texts.end() && entry.text == *text) ++text;
    return text == texts.end();
}

TEST(StartUp, IntroLoadingTransitionAndStartThenTheNextRunLoadsTheSave) {
    engine::TemporaryFolder folder;
    engine::ManualClock clock;
    {
        Launch run(folder.Path());
        engine::LogCapture log;
        ASSERT_TRUE(SceneManager::LoadSceneNow(kFirstSceneName));
        EXPECT_EQ(SceneManager::activeSceneName(), "Intro");

        // The clip prepares (0.2 s) and plays (3 s) in real time, then the park loads.
        const double introSeconds =
            run.StepUntil([] { return SceneManager::activeSceneName() == "BehaviourTest"; }, 10);
        EXPECT_NEAR(introSeconds, 3.25, 0.1);
        EXPECT_TRUE(InOrder(log, {"Done Preparing Video", "Playing Video", "Done Playing Video"}));
        EXPECT_EQ(run.Played("introBGM"), 1);

        GameManager* manager = GameManager::instance;
        SceneLoader* loader = SceneManager::FindObjectOfType<SceneLoader>();
        ASSERT_TRUE(manager && loader && loader->loadingScreen && loader->skgp);
        int playerDataDone = 0;
        int setUpDone = 0;
        engine::ScopedConnection loadPlayerDataDoneConnection =
            manager->LoadPlayerDataDone.Subscribe([&] { ++playerDataDone; });
        engine::ScopedConnection setUpGameDoneConnection =
            manager->SetUpGameDone.Subscribe([&] { ++setUpDone; });

        // First frame of the park: the save is loaded (a new game on a first run), the gate and
        // the areas set up behind the loading screen, and their last report starts play.
        bool startedBySetUp = false;
        engine::ScopedConnection startedConnection =
            manager->SetUpGameDone.Subscribe([&] { startedBySetUp = !loader->isStartGamePlay; });
        const double loadingSeconds = run.StepUntil([&] { return loader->isStartGamePlay; }, 10);
        EXPECT_LT(loadingSeconds, 0.5);
        EXPECT_TRUE(InOrder(log, {"DataPersistenceManager CREATE", "NO DATA WAS FOUND, Initializing data to defaults.",
                                  "LOAD GOLD DATA 0", "LOAD GEM DATA 0", "DEEP CHECK 1 False",
                                  "LOAD LEVEL DATA: 1 And EXP: 0", "DEEP CHECK 2 True", "GATE ENABLE",
                                  "GATE FINISH SETUP", "RUN GAME IF IT IS STOPPING", "LOG SKGP StartTransition 1.2"}));
        for (const char* area : {"AREA 0 FINISH SETUP", "AREA 1 FINISH SETUP", "AREA 2 FINISH SETUP"})
            EXPECT_EQ(log.Count(area), 1) << area;
        EXPECT_EQ(playerDataDone, 1);
        EXPECT_EQ(setUpDone, 1);
        EXPECT_TRUE(startedBySetUp);
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_FALSE(loader->loadingScreen->enabled());
        EXPECT_TRUE(loader->skgp->enabled());
        EXPECT_EQ(run.Played("upgrade"), 1);

        // The transition plays, then the game starts; the fallbacks, long past, never speak.
        run.engine.RunSeconds(1.1);
        EXPECT_FALSE(log.Contains("GAME START"));
        run.engine.RunSeconds(0.2);
        EXPECT_EQ(log.Count("GAME START"), 1);
        run.engine.RunSeconds(5.0);
        EXPECT_FALSE(log.Contains("CAN NOT RUN FLOW"));
        EXPECT_EQ(log.Count("GAME START"), 1);
        EXPECT_EQ(log.Count("LOG SKGP StartTransition 1.2"), 1);
        EXPECT_EQ(log.Count("RUN GAME IF IT IS STOPPING"), 1);
        EXPECT_EQ(run.Played("upgrade"), 1);
        EXPECT_FALSE(loader->skgp->enabled());
        EXPECT_EQ(playerDataDone, 1);
        EXPECT_EQ(setUpDone, 1);

        // Play: every change is written at once.
        GoldManager::instance->AddGold(IdleNumber(1500, 0));
        for (int guest = 0; guest < 12; ++guest) UserLevel::Instance->GrantExperience(1, false);
        UserLevel::Instance->LevelUp(false);
        run.engine.RunSeconds(1.0);
    }
    {
        Launch run(folder.Path());
        // The first run's end stored when the player left, for the offline earnings.
        EXPECT_EQ(engine::Preferences::GetString("LastLogin"), engine::DateTimeText::Format(clock.Now()));
        engine::LogCapture log;
        ASSERT_TRUE(SceneManager::LoadSceneNow("BehaviourTest"));
        run.engine.Step(kFrame);
        EXPECT_FALSE(log.Contains("NO DATA WAS FOUND"));
        EXPECT_EQ(GoldManager::instance->currentGold.ToString(), "1.5K");
        EXPECT_EQ(UserLevel::Instance->level, 2);
        EXPECT_FLOAT_EQ(UserLevel::Instance->experience, 10);
    }
}

// The game manager outlives the park scene: what it holds of a park that went reads as gone,
// and the next park is linked in its place (not beside it).
TEST(StartUp, TheGameManagerLetsGoOfAParkThatWentAndHoldsTheNext) {
    engine::TemporaryFolder folder;
    Launch run(folder.Path());
    GameManager* manager = nullptr;
    for (int park = 0; park < 2; ++park) {
        SCOPED_TRACE(park == 0 ? "first park" : "park loaded again");
        ASSERT_TRUE(SceneManager::LoadSceneNow(kParkSceneName));
        run.engine.Step(kFrame);
        manager = GameManager::instance;
        ASSERT_NE(manager, nullptr);
        EXPECT_TRUE(manager->gateManager == SceneManager::FindObjectOfType<GateManager>());
        EXPECT_TRUE(manager->uiManager == UIManager::Instance);
        ASSERT_EQ(manager->areaManagerList.size(), 3u);
        for (std::size_t id = 0; id < 3; ++id) {
            ASSERT_TRUE(static_cast<bool>(manager->areaManagerList[id]));
            EXPECT_EQ(manager->areaManagerList[id]->Id, static_cast<int>(id));
        }

        ASSERT_TRUE(SceneManager::LoadSceneNow(kIntroSceneName));
        run.engine.Step(kFrame);
        ASSERT_EQ(GameManager::instance, manager);
        EXPECT_FALSE(static_cast<bool>(manager->gateManager));
        EXPECT_FALSE(static_cast<bool>(manager->uiManager));
        for (const auto& area : manager->areaManagerList) EXPECT_FALSE(static_cast<bool>(area));
        manager->checkOfflineReward();  // with no park it reads nothing of the one that went
    }
}

}  // namespace
