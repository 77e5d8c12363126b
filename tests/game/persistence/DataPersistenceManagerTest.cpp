/*
 * Drives the save manager against real files in a temporary folder, with small wallet components
 * standing in for the game's own. A manager reads the save in init(), hands it to the components,
 * and later gathers their values into gameData, which goes to disk at the end of the frame or at
 * once, depending on the call. The tests follow both halves: the shared call list shows which
 * components were asked and in what order, and the file itself shows what was written. Engine
 * steps, a manual clock and a replaceable seconds counter decide when things happen.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DateTimeText.h"
#include "engine/platform/ManualClock.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/TemporaryFolder.h"
#include "game/persistence/DataPersistenceManager.h"
#include "support/FileBytes.h"

namespace game {
namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using support::ReadBytes;
using support::WriteBytes;
namespace fs = std::filesystem;

// A component owning the gold, as the wallet does; records the calls it gets.
class FakeWallet : public engine::Component, public IDataPersistence {
public:
    double gold = 0;
    // Borrowed from the fixture; null means calls are not recorded.
    std::vector<std::string>* calls = nullptr;

    void LoadData(GameData& data) override {
        gold = data.playerData.gold;
        if (calls) calls->push_back("load " + name());
    }
    void SaveData(GameData& data) override {
        // Every wallet writes the same field, so with several of them the one asked last decides
        // the gold in the file.
        data.playerData.gold = gold;
        if (calls) calls->push_back("save " + name());
    }
};

class DataPersistenceManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Save files and preferences both go to the temporary folder, so each test starts empty
        // and leaves the real data alone.
        engine::DataFolder::SetOverride(folder.Path());
        engine::Preferences::Open(folder.Path());
    }
    void TearDown() override {
        // The manager goes first because its end can still write waiting changes, which needs the
        // folder override in place. It also has to happen before the fixture's members are
        // destroyed, as wallets point at the call list.
        GameObject::DestroyImmediate(managerObject);
        engine::Preferences::Close();
        engine::DataFolder::ClearOverride();
    }

    // A manager as the scene makes it: fields set while its object is inactive.
    DataPersistenceManager& AddManager() {
        GameObject& object = GameObject::Create("SaveSystem");
        object.SetActive(false);
        auto& manager = object.AddComponent<DataPersistenceManager>();
        manager.fileName = "save";
        // Name and index together make the file name: "save" and 3 give the "save3" of SavePath().
        manager.saveDataIndex = 3;
        object.SetActive(true);
        // The handler only exists once the manager has woken, so this cannot move above SetActive.
        // The check allows for a manager that woke without one.
        if (manager.dataHandler) manager.dataHandler->syncToDisk = false;
        // Only the first manager is remembered for TearDown; a second one is expected to destroy
        // itself.
        if (!managerObject) managerObject = &object;
        return manager;
    }
    FakeWallet& AddWallet(const std::string& objectName) {
        auto& wallet = GameObject::Create(objectName).AddComponent<FakeWallet>();
        wallet.calls = &calls;
        return wallet;
    }
    // Reads the disk and not manager.gameData, so it tells a written value from one still waiting.
    // It parses the bytes as they are, which works only while the manager saves unscrambled.
    double GoldInFile() const {
        return GameData::FromJsonText(ReadBytes(SavePath())).playerData.gold;
    }
    std::string SavePath() const { return folder.File("save3"); }

    // Members are destroyed in reverse order, so the folder outlives the engine and everything in
    // it.
    engine::TemporaryFolder folder;
    // Stands still at this moment, which is why the time text and the ".corrupt-20250601-183015"
    // name can be checked exactly.
    engine::ManualClock clock{engine::DateTime(2025, 6, 1, 18, 30, 15)};
    engine::Engine engine;
    GameObject* managerObject = nullptr;
    std::vector<std::string> calls;
};

TEST_F(DataPersistenceManagerTest, ASecondManagerDestroysItselfAndLeavesTheLastLeaveTime) {
    LogCapture log;
    DataPersistenceManager& first = AddManager();
    EXPECT_EQ(DataPersistenceManager::instance, &first);
    EXPECT_EQ(first.dataHandler->FullPath(), SavePath());

    AddManager();
    EXPECT_EQ(log.Count("DataPersistenceManager EXIST"), 1);
    // The second manager is gone only after a frame, so its farewell entry and the "LastLogin"
    // preference are checked after this step.
    engine.Step(1.0 / 30);
    const std::string now = engine::DateTimeText::Format(clock.Now());
    EXPECT_EQ(log.Count("DataPersistenceManager DESTROY " + now), 1);
    EXPECT_EQ(engine::Preferences::GetString("LastLogin"), now);
    EXPECT_EQ(DataPersistenceManager::instance, &first);
}

TEST_F(DataPersistenceManagerTest, FirstStartWritesANewGameAndHandsItToEveryComponentInSceneOrder) {
    AddWallet("wallet A").gold = 5;
    AddWallet("wallet B").gold = 6;
    DataPersistenceManager& manager = AddManager();
    LogCapture log;
    manager.init();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "NO DATA WAS FOUND, Initializing data to defaults."));
    EXPECT_EQ(manager.gameData, GameData());
    EXPECT_EQ(GameData::FromJsonText(ReadBytes(SavePath())), GameData());
    // Only loads are recorded: the new game overwrites the wallets' 5 and 6, and neither value
    // reaches the file.
    EXPECT_EQ(calls, (std::vector<std::string>{"load wallet A", "load wallet B"}));
}

TEST_F(DataPersistenceManagerTest, ASaveIsLoadedAndAnUnreadableOneIsKeptAside) {
    GameData saved;
    saved.playerData.gold = 42;
    // Writes to the path the manager will use, unscrambled (the false), so that init() finds a
    // save.
    FileDataHandler(folder.Path(), "save3", false).Save(saved);
    FakeWallet& wallet = AddWallet("wallet");
    DataPersistenceManager& manager = AddManager();
    manager.init();
    EXPECT_EQ(wallet.gold, 42);

    WriteBytes(SavePath(), "not a save");
    // With the journal or the backup still there, the load would restore the save from it and
    // never report a missing one.
    fs::remove(SavePath() + ".journal");
    fs::remove(SavePath() + ".bak");
    LogCapture log;
    manager.LoadGame();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Error loading save file: " + SavePath()));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "NO DATA WAS FOUND"));
    EXPECT_EQ(ReadBytes(SavePath() + ".corrupt-20250601-183015"), "not a save");
    // The new game reaches components that are already running: the 42 loaded earlier is replaced.
    EXPECT_EQ(wallet.gold, 0);
}

// A frame's changes are one write, made at the end of the frame; a frame without changes
// writes nothing.
TEST_F(DataPersistenceManagerTest, SaveCertainObjAddsANewComponentOnceAndTheFrameWritesOnce) {
    DataPersistenceManager& manager = AddManager();
    manager.init();
    // Created after init(), so the load did not register it. The first save call has to add it,
    // and the second must not add it again.
    FakeWallet& late = AddWallet("late wallet");
    ASSERT_TRUE(manager.dataPersistenceObjects.empty());
    const long long writes = manager.fileWrites();

    late.gold = 100;
    manager.SaveCertainObj(&late);
    late.gold = 250;
    manager.MarkDirty(&late);
    EXPECT_EQ(manager.dataPersistenceObjects.size(), 1u);
    EXPECT_EQ(manager.dataPersistenceObjects[0].get(), &late);
    // The wallet is asked at each call, but only gameData changes: 100 is overwritten by 250
    // before the frame ends, and the file goes from 0 straight to 250.
    EXPECT_EQ(calls, (std::vector<std::string>{"save late wallet", "save late wallet"}));
    EXPECT_TRUE(manager.dirty());
    EXPECT_EQ(GoldInFile(), 0);  // not yet: the frame has not ended
    engine.Step(1.0 / 30);
    EXPECT_EQ(GoldInFile(), 250);
    EXPECT_EQ(manager.fileWrites(), writes + 1);
    engine.Step(1.0 / 30);
    EXPECT_EQ(manager.fileWrites(), writes + 1);

    manager.gameData->playerData.gold = 7;  // a change made in place, as the managers do
    // Null asks and registers no component but still marks the data as changed. Asking the wallet
    // here would put its 250 over the 7.
    manager.SaveCertainObj(nullptr);
    manager.SaveNow();  // as before an advertisement or a store dialog
    EXPECT_EQ(GoldInFile(), 7);
    EXPECT_FALSE(manager.dirty());
    EXPECT_EQ(calls.size(), 2u);
}

// Pausing, quitting and the manager going write what waits at once.
TEST_F(DataPersistenceManagerTest, PauseQuitAndDestroyWriteWaitingChangesAtOnce) {
    // The action gets the object pointer by reference, so that the one destroying the manager can
    // also clear it.
    struct Moment {
        const char* name;
        std::function<void(engine::Engine&, GameObject*&)> act;
    };
    const std::vector<Moment> moments = {
        {"Pause", [](engine::Engine& e, GameObject*&) { e.SetApplicationPaused(true); }},
        {"Quit", [](engine::Engine& e, GameObject*&) { e.Quit(); }},
        {"Destroy", [](engine::Engine&, GameObject*& object) {
             GameObject::DestroyImmediate(object);
             // Tells the loop below that the object is gone, so it is not destroyed a second time.
             object = nullptr;
         }},
    };
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.name);
        DataPersistenceManager& manager = AddManager();
        managerObject = &manager.gameObject();
        manager.init();
        FakeWallet& wallet = AddWallet("wallet");
        wallet.gold = 31;
        manager.MarkDirty(&wallet);
        moment.act(engine, managerObject);
        // No engine step comes before this, so the end-of-frame write cannot be what put the 31
        // there.
        EXPECT_EQ(GoldInFile(), 31);
        if (managerObject) GameObject::DestroyImmediate(managerObject);
        managerObject = nullptr;
        GameObject::DestroyImmediate(&wallet.gameObject());
        engine.SetApplicationPaused(false);
        // A save left behind would already hold 31, and the next round would pass without writing
        // anything.
        std::filesystem::remove(SavePath());
        std::filesystem::remove(SavePath() + ".journal");
        std::filesystem::remove(SavePath() + ".bak");
    }
}

TEST_F(DataPersistenceManagerTest, NothingIsWrittenBeforeTheSaveIsLoaded) {
    GameData saved;
    saved.playerData.gold = 42;
    FileDataHandler(folder.Path(), "save3", false).Save(saved);
    // init() is left out on purpose. The wallet still holds 0, so any of the three save calls
    // getting through would replace the saved 42.
    DataPersistenceManager& manager = AddManager();
    FakeWallet& wallet = AddWallet("wallet");
    LogCapture log;
    manager.SaveCertainObj(&wallet);
    manager.SaveGame();
    manager.ForceSave();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(GoldInFile(), 42);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "before the save data was loaded"));
}

TEST_F(DataPersistenceManagerTest, SaveGameAsksEveryLiveComponentAndForceSaveAsksNone) {
    FakeWallet& first = AddWallet("first");
    FakeWallet& second = AddWallet("second");
    DataPersistenceManager& manager = AddManager();
    manager.init();
    calls.clear();
    first.gold = 1;
    second.gold = 2;
    manager.SaveGame();
    EXPECT_EQ(calls, (std::vector<std::string>{"save first", "save second"}));
    // Both wallets write the same field in turn, so the second one's 2 is what remains.
    EXPECT_EQ(GoldInFile(), 2);

    GameObject::DestroyImmediate(&second.gameObject());
    calls.clear();
    manager.SaveGame();  // the destroyed component is skipped
    EXPECT_EQ(calls, (std::vector<std::string>{"save first"}));
    EXPECT_EQ(GoldInFile(), 1);

    calls.clear();
    manager.gameData->playerData.gold = 9;
    manager.ForceSave();
    EXPECT_TRUE(calls.empty());
    // ForceSave writes gameData as it stands; had it asked the first wallet, its 1 would have
    // replaced the 9.
    EXPECT_EQ(GoldInFile(), 9);
}

TEST_F(DataPersistenceManagerTest, SaveDateTimeStoresTheLocaleTextOfTheTime) {
    DataPersistenceManager& manager = AddManager();
    // Differs from the fixture's clock, so the stored text must come from the argument and not
    // from the current time.
    const engine::DateTime left(2025, 5, 30, 9, 8, 7);
    LogCapture log;
    manager.SaveDateTime(left);
    const std::string text = engine::DateTimeText::Format(left);
    EXPECT_EQ(engine::Preferences::GetString(DataPersistenceManager::DATE_TIME_KEY), text);
    EXPECT_EQ(log.Count("SAVE LAST LOGIN " + text), 1);
}

TEST_F(DataPersistenceManagerTest, WritesBecomeDurableOnPauseAndWithinTheInterval) {
    DataPersistenceManager& manager = AddManager();
    double seconds = 0;
    // The handler's time now moves only when the test adds to it, however many frames are stepped.
    manager.dataHandler->secondsClock = [&] { return seconds; };
    manager.init();
    manager.ForceSave();
    engine.SetApplicationPaused(true);
    EXPECT_FALSE(manager.dataHandler->HasUnsyncedWrites());
    // Pausing also brings the backup up to date with the save.
    EXPECT_EQ(ReadBytes(SavePath() + ".bak"), ReadBytes(SavePath()));
    engine.SetApplicationPaused(false);

    manager.ForceSave();
    engine.Step(1.0 / 30);
    // The frame ended with no time passed since the write, so it is not due yet.
    EXPECT_TRUE(manager.dataHandler->HasUnsyncedWrites());
    // Exactly the interval is enough: the write was made at 0, and the next frame must already
    // make it durable.
    seconds += manager.dataHandler->durableIntervalSeconds;
    engine.Step(1.0 / 30);
    EXPECT_FALSE(manager.dataHandler->HasUnsyncedWrites());
}

}  // namespace
}  // namespace game
