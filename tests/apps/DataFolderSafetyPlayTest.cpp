#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "ScriptPlayWorld.h"
#include "apps/parkidle-sim/SimSession.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/TemporaryFolder.h"
#include "game/economy/GoldManager.h"
#include "game/economy/IdleNumber.h"
#include "game/persistence/GameData.h"
#include "support/FileBytes.h"

namespace {

using nlohmann::ordered_json;

// A symbolic link planted where the game keeps a file of its data folder (as another user of a
// shared temporary folder could plant one) points at a file of the player's. Whatever the game
// does with that name, the player's file keeps its bytes, and the game keeps its progress.
struct LinkedFile {
    const char* name;         // in the data folder
    bool withSave;            // a save is there before the game starts
    bool withoutJournal;      // ... and its journal is gone, so the game makes a new one
};

class LinkedDataFiles : public sim::test::ScriptPlayWorld, public testing::WithParamInterface<LinkedFile> {};

TEST_P(LinkedDataFiles, NeverWriteThroughTheLink) {
    const LinkedFile& c = GetParam();
    engine::TemporaryFolder home;
    const std::string precious = home.File("notes.txt");
    support::WriteBytes(precious, "the player's own file\n");
    if (c.withSave) {
        game::GameData save;
        save.playerData.level = 4;
        save.playerData.gold = 5e5;
        WriteSave(save);
        if (c.withoutJournal) std::filesystem::remove(folder_.File("save_slot_1.journal"));
    }
    const std::string link = folder_.File(c.name);
    std::filesystem::remove(link);  // the link takes the file's place
    ASSERT_EQ(::symlink(precious.c_str(), link.c_str()), 0);

    engine::LogCapture log;
    ASSERT_TRUE(StartPlaying());
    game::GoldManager::instance->AddGold(game::IdleNumber(1, 6));
    ASSERT_TRUE(Tap("GateButtonGroup/Main1Upgrade"));
    const ordered_json before = State();
    Do("restart");  // pauses (preferences and backup written), quits, starts again
    ASSERT_TRUE(StartPlaying());

    EXPECT_EQ(support::ReadBytes(precious), "the player's own file\n");
    struct stat info {};
    EXPECT_FALSE(::lstat(link.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) << c.name << " is still a link";
    const ordered_json after = State();
    EXPECT_EQ(after["gate"], before["gate"]);
    EXPECT_EQ(after["level"], before["level"]);
}

INSTANTIATE_TEST_SUITE_P(
    EveryGameFile, LinkedDataFiles,
    testing::Values(LinkedFile{"save_slot_1", false, false}, LinkedFile{"save_slot_1", true, false},
                    LinkedFile{"save_slot_1.tmp", true, false}, LinkedFile{"save_slot_1.journal", true, false},
                    LinkedFile{"save_slot_1.journal.tmp", true, true}, LinkedFile{"save_slot_1.bak", true, false},
                    LinkedFile{"save_slot_1.bak.tmp", true, false}, LinkedFile{"prefs.json", false, false},
                    LinkedFile{"prefs.json.tmp", false, false}, LinkedFile{"parkidle.log", false, false}),
    [](const testing::TestParamInfo<LinkedFile>& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == '.') ch = '_';
        return name + (info.param.withSave ? "_beside_a_save" : "");
    });

}  // namespace

namespace {

class OneGamePerFolder : public sim::test::ScriptPlayWorld {};

// A playing game holds its data folder: another game asking for it hears who holds it, the
// playing one goes on (through restarts too), and the folder is free once it quits. (The
// programs' own refusal, exit code and untouched files: FolderInUse.cmake.)
TEST_F(OneGamePerFolder, APlayingGameHoldsItsFolderUntilItQuits) {
    ASSERT_TRUE(StartPlaying());
    auto secondGame = [&] {
        engine::DataFolderLock lock;
        std::string error;
        const engine::DataFolderLock::Outcome outcome = lock.Acquire(folder_.Path(), error);
        return std::make_pair(outcome, error);
    };
    EXPECT_EQ(secondGame(), std::make_pair(engine::DataFolderLock::Outcome::InUse,
                                           "another parkidle is using " + folder_.Path()));
    Do("restart");
    ASSERT_TRUE(StartPlaying());
    game::GoldManager::instance->AddGold(game::IdleNumber(1, 6));
    EXPECT_TRUE(Tap("GateButtonGroup/Main1Upgrade"));
    EXPECT_EQ(secondGame().first, engine::DataFolderLock::Outcome::InUse);
    runner_.reset();
    session_.reset();
    EXPECT_EQ(secondGame().first, engine::DataFolderLock::Outcome::Locked);
}

}  // namespace
