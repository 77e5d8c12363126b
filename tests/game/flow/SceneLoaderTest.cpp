/*
 * Drives the scene loader by hand through its ways out of loading: set-up reports, the main menu,
 * its own destruction and a saved game. The fixture opens a temporary data folder and makes the
 * game manager; each test adds a loader, steps frames and then reads the time scale, the two
 * graphics and the log. The gate and area reports are sent through the manager, so no real park is
 * needed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/ManualClock.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/TemporaryFolder.h"
#include "game/economy/GoldManager.h"
#include "game/economy/UserLevel.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneLoader.h"
#include "game/persistence/DataPersistenceManager.h"
#include "game/persistence/FileDataHandler.h"

using namespace game;
using engine::GameObject;
using engine::LogLevel;

namespace {

constexpr double kFrame = 1.0 / 30.0;

class SceneLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::DataFolder::SetOverride(folder.Path());
        engine::Preferences::Open(folder.Path());
        manager = &GameObject::Create("GameManager").AddComponent<GameManager>();
    }
    // Members are destroyed after this body, so the preferences close while their folder still
    // exists.
    void TearDown() override {
        engine::Preferences::Close();
        engine::DataFolder::ClearOverride();
    }

    // The hidden graphic on the loader's own object is the transition, the one on the child is the
    // loading screen. Only the loading screen is assigned here, yet the tests read skgp too. The
    // lengths differ, 0.5 and 2 s, so the logged transition length shows which graphic was used.
    SceneLoader& AddLoader() {
        GameObject& object = GameObject::Create("SceneLoader");
        object.AddComponent<engine::SkeletonGraphic>(std::vector<engine::SkeletonAnimation>{{"animation", 0.5f}})
            .SetEnabled(false);
        auto& screen = GameObject::Create("LoadingScreen", &object)
                           .AddComponent<engine::SkeletonGraphic>(
                               std::vector<engine::SkeletonAnimation>{{"animation", 2.0f}});
        SceneLoader& loader = object.AddComponent<SceneLoader>();
        loader.loadingScreen = &screen;
        return loader;
    }
    // One gate and three areas make a complete set-up. The loader reacts within these calls: play
    // has begun when this returns, with no frame in between.
    void ReportSetUp() {
        manager->callbackWhenGateLoadDone();
        for (int area = 0; area < 3; ++area) manager->callbackWhenAreaLoadDone();
    }

    engine::TemporaryFolder folder;
    // The clock is declared before the engine and so outlives it.
    engine::ManualClock clock;
    engine::Engine engine;
    GameManager* manager = nullptr;
};

TEST_F(SceneLoaderTest, SetUpBeforeTheFallbackStartsPlayAtOnceAndTheFallbackDoesNothing) {
    SceneLoader& loader = AddLoader();  // and no save system: nothing to load, the rest goes on
    engine::LogCapture log;
    engine.RunSeconds(1.0);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    ReportSetUp();
    EXPECT_TRUE(loader.isStartGamePlay);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(loader.loadingScreen->enabled());
    // Runs long past the fallback. The counts of exactly one show that it did not start play a
    // second time.
    engine.RunSeconds(6.0);
    EXPECT_EQ(log.Count("RUN GAME IF IT IS STOPPING"), 1);
    EXPECT_EQ(log.Count("LOG SKGP StartTransition 0.5"), 1);
    EXPECT_EQ(log.Count("GAME START"), 1);
}

TEST_F(SceneLoaderTest, MainMenuOnlyShowsAndHidesTheLoadingScreen) {
    SceneLoader& loader = AddLoader();
    loader.isMainMenu = true;
    engine::LogCapture log;
    engine.Step(kFrame);
    EXPECT_TRUE(loader.loadingScreen->enabled());
    engine.RunSeconds(8.0);
    EXPECT_FALSE(loader.loadingScreen->enabled());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(loader.skgp->enabled());
    EXPECT_FALSE(log.Contains("LOG SKGP StartTransition"));
    EXPECT_FALSE(log.Contains("GAME START"));
}

TEST_F(SceneLoaderTest, GoneLoaderHearsNoMoreSetUpReports) {
    SceneLoader& loader = AddLoader();
    // The loader is subscribed once its first frame has run, so the count is only meaningful after
    // this step.
    engine.Step(kFrame);
    EXPECT_EQ(manager->SetUpGameDone.Count(), 1u);
    GameObject::Destroy(&loader.gameObject());
    engine.Step(kFrame);
    EXPECT_EQ(manager->SetUpGameDone.Count(), 0u);
    ReportSetUp();  // must not reach the destroyed loader
}

// The saved level must be applied before the level's first-frame set-up of a new player, even
// when the level's object was made before the loader's.
TEST_F(SceneLoaderTest, SavedLevelWinsWhateverTheOrderOfFirstFrames) {
    GameData saved;
    saved.playerData.level = 30;
    saved.playerData.exp = 4400;
    saved.playerData.gold = 250;
    // The manager below is given the name "order" but has to find this file, so the 0 at the end
    // must stay.
    FileDataHandler writer(folder.Path(), "order0", false);
    writer.syncToDisk = false;
    writer.Save(saved);

    UserLevel& player = GameObject::Create("UserLevel").AddComponent<UserLevel>();
    GoldManager& wallet = GameObject::Create("GoldManager").AddComponent<GoldManager>();
    GameObject& saveObject = GameObject::Create("SaveSystem");
    // The object stays inactive until fileName is set, so activation already sees the right name.
    // The data handler is there only after activation, which is why syncToDisk is changed last.
    saveObject.SetActive(false);
    DataPersistenceManager& save = saveObject.AddComponent<DataPersistenceManager>();
    save.fileName = "order";
    saveObject.SetActive(true);
    save.dataHandler->syncToDisk = false;
    SceneLoader& loader = AddLoader();

    int playerDataDone = 0;
    engine::ScopedConnection loadPlayerDataDoneConnection =
        manager->LoadPlayerDataDone.Subscribe([&] { ++playerDataDone; });
    engine::LogCapture log;
    // A single frame must bring the whole save in. Had the new-player set-up won, the level would
    // not be 30 here.
    engine.Step(kFrame);
    EXPECT_TRUE(loader.saveDataLoaded());
    EXPECT_EQ(player.level, 30);
    EXPECT_FLOAT_EQ(player.experience, 4400);
    EXPECT_DOUBLE_EQ(wallet.currentGold.getValue(), 250);
    EXPECT_EQ(playerDataDone, 1);
    EXPECT_EQ(log.Count("LOAD LEVEL DATA: 30 And EXP: 4400"), 1);
}

}  // namespace
