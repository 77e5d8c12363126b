/*
 * Drives the game manager through its start, its speed control, the reward for time away and a
 * full reset. At the start it collects reports from the wallet, the player level, the gate and the
 * areas, and raises one event when the player data is complete and another when the park is. The
 * offline tests use a larger world with a HUD, a wallet and the welcome-back popup, and judge a
 * reward by what the wallet gains. Leave times travel through the preferences, which each fixture
 * keeps apart from the player's own.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DateTimeText.h"
#include "engine/platform/ManualClock.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/TemporaryFolder.h"
#include "game/economy/UserLevel.h"
#include "game/flow/GameManager.h"
#include "game/hud/UIManager.h"
#include "game/persistence/DataPersistenceManager.h"
#include "game/persistence/FileDataHandler.h"
#include "game/progression/AreaManager.h"
#include "game/progression/GateManager.h"
#include "game/hud/HudTestWorld.h"

using namespace game;
using engine::DateTime;

namespace {

class GameManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Preferences::Open(folder.Path());
        GameObject& root = engine::GameObject::Create("GameManager");
        manager = &root.AddComponent<GameManager>();
    }
    // Runs before the members are destroyed, so the preferences are closed while their temporary
    // folder still exists.
    void TearDown() override { engine::Preferences::Close(); }

    void WithParkOfProfit(double gate, std::vector<double> areas) {
        manager->gateManager = &engine::GameObject::Create("gate").AddComponent<GateManager>();
        manager->gateManager->currentProfit = gate;
        for (double p : areas) {
            AreaManager& a = engine::GameObject::Create("area").AddComponent<AreaManager>();
            a.currentProfit = p;
            manager->areaManagerList.push_back(&a);
        }
    }

    using GameObject = engine::GameObject;
    // Members are built in this order and destroyed in reverse, so the clock is there before the
    // engine starts and outlives it.
    engine::ManualClock clock{DateTime(2026, 12, 22, 12, 0, 0)};
    engine::Engine engine;
    engine::TemporaryFolder folder;
    GameManager* manager = nullptr;
};

TEST_F(GameManagerTest, PlayerDataReadyOnceWhicheverReportComesSecond) {
    for (bool goldFirst : {true, false}) {
        // Both flags must be down again before the second pass, as the event depends on the pair
        // being complete.
        manager->goldLoaded = manager->levelLoaded = false;
        int raised = 0;
        // The handler writes to raised by reference. The connection is declared after it and so
        // ends first, at the close of each pass, which leaves no handler behind with a dead
        // counter.
        engine::ScopedConnection c = manager->LoadPlayerDataDone.Subscribe([&] { ++raised; });
        if (goldFirst)
            manager->callbackWhenGoldLoadDone();
        else
            manager->callbackWhenLevelLoadDone();
        EXPECT_EQ(raised, 0);
        EXPECT_FALSE(manager->playerDataLoaded());
        EXPECT_EQ(manager->goldLoaded, goldFirst);
        if (goldFirst)
            manager->callbackWhenLevelLoadDone();
        else
            manager->callbackWhenGoldLoadDone();
        EXPECT_EQ(raised, 1);
        EXPECT_TRUE(manager->playerDataLoaded());
    }
}

TEST_F(GameManagerTest, SetUpDoneOnceByTheLastOfFourReports) {
    // Four reports are one gate and three areas. The gate takes each position in turn, so neither
    // the third area nor the gate may raise the event alone; only the fourth report does.
    for (int gateAt = 0; gateAt < 4; ++gateAt) {
        manager->gateLoaded = false;
        manager->areaLoadedCount = 0;
        int raised = 0;
        engine::ScopedConnection c = manager->SetUpGameDone.Subscribe([&] { ++raised; });
        for (int i = 0; i < 4; ++i) {
            if (i == gateAt)
                manager->callbackWhenGateLoadDone();
            else
                manager->callbackWhenAreaLoadDone();
            EXPECT_EQ(raised, i == 3 ? 1 : 0) << "gate report at " << gateAt;
        }
    }
}

TEST_F(GameManagerTest, IncreaseSpeedTogglesOrSets) {
    struct Case {
        float before;
        int speed;
        float after;
    };
    // A speed of 0 means toggle: 1 becomes 2, 2 becomes 1, and a stopped game stays at 0. Another
    // speed is set as given, even from 0, so it also gets a stopped game moving.
    for (Case c : {Case{1, 0, 2}, Case{2, 0, 1}, Case{0, 0, 0}, Case{1, 2, 2}, Case{0, 2, 2}, Case{2, 1, 1}}) {
        engine::Time::SetTimeScale(c.before);
        manager->increaseSpeed(c.speed);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.after) << c.before << " with " << c.speed;
        EXPECT_FLOAT_EQ(manager->currentTimeScale, c.after);
    }
    // Set on the engine directly, while currentTimeScale still holds 1 from the last case. The 2
    // that ResumeGame brings back must therefore have been read from the engine when the game
    // paused.
    engine::Time::SetTimeScale(2);
    manager->PauseGame();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    manager->ResumeGame();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2);
}

// The game manager with the HUD's welcome-back popup and the wallet: what an absence pays is
// what the player's wallet holds after claiming it.
class OfflineRewardTest : public game::test::HudTestWorld {
protected:
    OfflineRewardTest() {
        MakeHud();
        MakeWelcomeBack(0);
        // The manager needs this link to reach the popup, and hud has to be made by MakeHud before
        // it can be handed over.
        gameManager->uiManager = hud;
    }
    void WithParkOfProfit(double gate, std::vector<double> areas) {
        gameManager->gateManager = &GameObject::Create("gate").AddComponent<GateManager>();
        gameManager->gateManager->currentProfit = gate;
        for (double p : areas) {
            AreaManager& a = GameObject::Create("area").AddComponent<AreaManager>();
            a.currentProfit = p;
            gameManager->areaManagerList.push_back(&a);
        }
    }
    // The player left `absence` seconds before the manager's login time.
    void AwayFor(double absence) {
        // Both times are fixed by the test, so the absence is exact to the second. A negative
        // absence stores a leave time later than the login, as after a clock was set back.
        gameManager->loginTime = DateTime(2026, 12, 22, 12, 0, 0);
        engine::Preferences::SetString(DataPersistenceManager::DATE_TIME_KEY,
                                       engine::DateTimeText::Format(gameManager->loginTime.AddSeconds(-absence)));
    }
    bool WelcomeBackShown() const { return welcome->parent->activeSelf(); }
    // Checks the offline reward; claims the welcome back when it shows. The gold it paid.
    double CheckAndClaim() {
        // The difference is returned and not the balance, because one test claims several times
        // into the same wallet.
        const double before = wallet->currentGold.getValue();
        gameManager->checkOfflineReward();
        if (WelcomeBackShown()) welcome->claimBtn->Press();
        return wallet->currentGold.getValue() - before;
    }

    engine::ManualClock clock{DateTime(2026, 12, 22, 12, 0, 0)};
};

// Five minutes away and more pay the park's income for at most five minutes, capped per level.
TEST_F(OfflineRewardTest, AbsencePaysTheCappedIncomeIntoTheWallet) {
    WithParkOfProfit(4, {3, 2, 1});  // 10 gold per second
    level->level = 2;  // the cap is per player level
    struct Case {
        double absence;
        double profit;
        double paid;  // 0: no welcome back
    };
    // At 10 gold per second, 299 seconds pay nothing, 300 pay 3000, and three hours pay the same
    // 3000 because only five minutes count. At 1e12 per second those five minutes would be 3e14,
    // which the cap for level 2 cuts to 2e11. A leave time in the future pays nothing.
    for (Case c : {Case{0, 10, 0}, Case{299, 10, 0}, Case{300, 10, 3000}, Case{3 * 3600, 10, 3000},
                   Case{-600, 10, 0}, Case{3600, 1e12, 2e11}}) {
        // The three areas earn 3 + 2 + 1 = 6, so the gate supplies the rest of the wanted income.
        gameManager->gateManager->currentProfit = c.profit - 6;
        AwayFor(c.absence);
        EXPECT_DOUBLE_EQ(CheckAndClaim(), c.paid) << c.absence << " s away at " << c.profit << "/s";
        EXPECT_FALSE(WelcomeBackShown());
    }
}

TEST_F(OfflineRewardTest, NoParkOrAnUnreadableLeaveTimePaysNothing) {
    engine::LogCapture log;
    EXPECT_EQ(CheckAndClaim(), 0.0);  // first run: no leave time stored, no park
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "CAN NOT READ TIME"));
    // The park now earns 2 per second, so a payout of zero comes from the unreadable time and not
    // from a missing income.
    WithParkOfProfit(1, {1});
    engine::Preferences::SetString(DataPersistenceManager::DATE_TIME_KEY, "not a date");
    EXPECT_EQ(CheckAndClaim(), 0.0);
    EXPECT_FALSE(WelcomeBackShown());
}

TEST_F(OfflineRewardTest, PausingBeforeTheStartKeepsTheStoredLeaveTimeAndPaysNothing) {
    WithParkOfProfit(4, {3, 2, 1});
    // Left while still loading: the start has yet to pay the absence before this run, so the
    // stored time stays as it is.
    clock.Set(DateTime(2026, 12, 22, 18, 30, 0));
    engine->SetApplicationPaused(true);
    EXPECT_EQ(engine::Preferences::GetString(DataPersistenceManager::DATE_TIME_KEY), "");
    engine->SetApplicationPaused(false);
    EXPECT_FALSE(WelcomeBackShown());
    EXPECT_EQ(wallet->currentGold.getValue(), 0.0);
}

TEST_F(GameManagerTest, SecondManagerDestroysItself) {
    GameObject& second = GameObject::Create("second");
    second.AddComponent<GameManager>();
    // The second manager is looked up only after a frame has run, by which time it must have
    // removed its whole object and left instance pointing at the first.
    engine.Step(0.1);
    EXPECT_EQ(GameManager::instance, manager);
    EXPECT_EQ(GameObject::Find("second"), nullptr);
}

}  // namespace

namespace {

TEST_F(GameManagerTest, ResetWritesANewGameForgetsThePreferencesAndQuits) {
    engine::DataFolder::SetOverride(folder.Path());
    GameObject& saveObject = GameObject::Create("SaveSystem");
    // The object stays inactive while the component is added, so the file name is set before
    // activation; dataHandler is used straight after it. Activated earlier, the save system would
    // start without this name.
    saveObject.SetActive(false);
    DataPersistenceManager& save = saveObject.AddComponent<DataPersistenceManager>();
    save.fileName = "reset";
    saveObject.SetActive(true);
    save.dataHandler->syncToDisk = false;
    save.LoadGame();
    save.gameData->playerData.gold = 5000;
    save.gameData->playerData.level = 12;
    // Puts a rich save on disk first, so the reset has something to overwrite and a reset that
    // wrote nothing would be caught.
    save.ForceSave();
    engine::Preferences::SetString("LastLogin", "12/22/2026 6:30:05 PM");
    // Raised by hand, so the checks below can tell that the reset cleared them. Left standing,
    // they would let the next start count as loaded before its parts had reported.
    manager->goldLoaded = manager->levelLoaded = manager->gateLoaded = true;
    manager->areaLoadedCount = 3;

    manager->resetGame();
    // A separate reader looks at the file itself and not at the save system's memory. The name is
    // the save's own with "0" added.
    FileDataHandler reader(folder.Path(), "reset0", false);
    reader.syncToDisk = false;
    // Load returns an optional, and an empty one is not equal to a GameData, so this also fails
    // when the file is missing or unreadable.
    EXPECT_EQ(reader.Load(), GameData{});
    EXPECT_FALSE(engine::Preferences::HasKey("LastLogin"));
    EXPECT_FALSE(manager->goldLoaded || manager->levelLoaded || manager->gateLoaded);
    EXPECT_EQ(manager->areaLoadedCount, 0);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(engine.quitRequested());
    // The save object goes while the folder override still holds, so anything it does on the way
    // out stays within the test's folder.
    GameObject::DestroyImmediate(&saveObject);
    engine::DataFolder::ClearOverride();
}

}  // namespace
