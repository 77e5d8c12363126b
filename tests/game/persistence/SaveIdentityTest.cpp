#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/TemporaryFolder.h"
#include "game/persistence/FileDataHandler.h"
#include "game/persistence/GameData.h"
#include "support/FileBytes.h"

namespace game {
namespace {

using support::ReadBytes;
using support::WriteBytes;
using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

GameData AtLevel(int level) {
    GameData data;
    data.playerData.level = level;
    data.playerData.gold = 1000.0 * level;
    return data;
}

FileDataHandler Handler(const engine::TemporaryFolder& folder) {
    FileDataHandler handler(folder.Path(), "save0", false);
    handler.syncToDisk = false;
    return handler;
}

// Copies beside a good save that must never win over it: each case damages or replaces a copy
// the way a player's folder can meet it, and the save's own state loads, with a warning.
TEST(SaveIdentity, TheJournalNeverBeatsAGoodSave) {
    struct Case {
        const char* what;
        std::function<void(const engine::TemporaryFolder& folder, const std::string& save)> damage;
        int loads;             // the level that loads
        const char* warning;   // a part of the warning, or "" for an error instead
    };
    const Case cases[] = {
        {"a journal copied from another data folder",
         [](const engine::TemporaryFolder&, const std::string& save) {
             engine::TemporaryFolder other;
             FileDataHandler theirs = Handler(other);
             for (int level : {2, 3}) theirs.Save(AtLevel(level));
             fs::copy_file(other.File("save0.journal"), save + ".journal", fs::copy_options::overwrite_existing);
         },
         10, "belongs to another save"},
        {"an older journal of the same save",
         [](const engine::TemporaryFolder& folder, const std::string& save) {
             // What the journal held two levels ago, put back (a restored copy, an undeletable file).
             WriteBytes(save + ".journal", ReadBytes(folder.File("journal-at-8")));
         },
         10, "is older than"},
        {"a flipped bit in the journal's newest entry",
         [](const engine::TemporaryFolder&, const std::string& save) {
             std::string journal = ReadBytes(save + ".journal");
             const std::size_t at = journal.find("\"level\": 10");
             ASSERT_NE(at, std::string::npos);
             journal[at + 10] ^= 0x01;  // "10" becomes "11" inside its slot
             WriteBytes(save + ".journal", journal);
         },
         10, ""},
        {"a flipped digit in the save's gold, without its journal",
         [](const engine::TemporaryFolder&, const std::string& save) {
             fs::remove(save + ".journal");
             std::string text = ReadBytes(save);
             const std::size_t at = text.find("\"gold\": 10000");
             ASSERT_NE(at, std::string::npos);
             text[at + 9] = '9';  // 90000 gold: valid JSON, a state that never existed
             WriteBytes(save, text);
         },
         9, "restored from"},  // the backup of level 9
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::TemporaryFolder folder;
        const std::string save = folder.File("save0");
        {
            FileDataHandler handler = Handler(folder);
            for (int level = 1; level <= 8; ++level) handler.Save(AtLevel(level));
            fs::copy_file(save + ".journal", folder.File("journal-at-8"));
            handler.Save(AtLevel(9));
            ASSERT_TRUE(handler.Flush());  // the backup holds level 9
            handler.Save(AtLevel(10));
        }
        c.damage(folder, save);
        engine::LogCapture log;
        const std::optional<GameData> loaded = Handler(folder).Load();
        ASSERT_TRUE(loaded.has_value());
        EXPECT_EQ(loaded->playerData.level, c.loads);
        EXPECT_EQ(loaded->playerData.gold, 1000.0 * c.loads);
        if (*c.warning) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning));
        }
        // The next load agrees: nothing the first one wrote brings the ignored copy back.
        EXPECT_EQ(Handler(folder).Load()->playerData.level, c.loads);
    }
}

// The save carries its own identity, generation and checksum as keys after the park, and still
// reads as a plain save file; a file without them (written by an older game) loads as it is.
TEST(SaveIdentity, TheSaveCarriesItsIdentityAndStillReadsAsPlainJson) {
    engine::TemporaryFolder folder;
    FileDataHandler handler = Handler(folder);
    handler.Save(AtLevel(4));
    handler.Save(AtLevel(5));
    const Json json = Json::parse(ReadBytes(folder.File("save0")));
    EXPECT_EQ(json["playerData"]["level"], 5);
    EXPECT_EQ(json["version"], FileDataHandler::kSaveVersion);
    EXPECT_EQ(json["generation"], 2);
    EXPECT_EQ(json["saveId"].get<std::string>().size(), 16u);
    EXPECT_EQ(json["checksum"].get<std::string>().size(), 8u);
    EXPECT_EQ(GameData::FromJsonText(AtLevel(5).ToJsonText()), AtLevel(5));

    engine::TemporaryFolder older;
    WriteBytes(older.File("save0"), AtLevel(7).ToJsonText());  // as the older game wrote it
    FileDataHandler reader = Handler(older);
    EXPECT_EQ(reader.Load(), AtLevel(7));
    reader.Save(AtLevel(8));
    EXPECT_EQ(Handler(older).Load(), AtLevel(8));
    EXPECT_FALSE(Json::parse(ReadBytes(older.File("save0")))["saveId"].get<std::string>().empty());
}

// A save of a newer version is refused with a clear message and stays byte for byte as it was,
// whatever this run does; keys this version does not know are kept when it rewrites its own.
TEST(SaveIdentity, ANewerSaveIsLeftAloneAndUnknownKeysAreKept) {
    engine::TemporaryFolder folder;
    Json newer = Json(AtLevel(12));
    newer["version"] = 7;
    newer["pets"] = Json::array({"cat"});
    const std::string bytes = newer.dump(4);
    WriteBytes(folder.File("save0"), bytes);
    {
        engine::LogCapture log;
        FileDataHandler handler = Handler(folder);
        EXPECT_FALSE(handler.Load().has_value());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "comes from a newer version of the game (save version 7"));
        handler.Save(GameData());  // a new game in memory
        EXPECT_TRUE(handler.Flush());
        EXPECT_FALSE(handler.Load().has_value());
        EXPECT_NE(handler.refusal().find("left untouched"), std::string::npos);
    }
    EXPECT_EQ(ReadBytes(folder.File("save0")), bytes);
    EXPECT_FALSE(fs::exists(folder.File("save0.journal")));

    Json same = Json(AtLevel(12));
    same["version"] = FileDataHandler::kSaveVersion;
    same["pets"] = Json::array({"cat"});
    same["playerData"]["title"] = "Baron";
    WriteBytes(folder.File("save0"), same.dump(4));
    FileDataHandler handler = Handler(folder);
    std::optional<GameData> loaded = handler.Load();
    ASSERT_TRUE(loaded.has_value());
    loaded->playerData.level = 13;  // a purchase rewrites the file
    handler.Save(*loaded);
    const Json rewritten = Json::parse(ReadBytes(folder.File("save0")));
    EXPECT_EQ(rewritten["playerData"]["level"], 13);
    EXPECT_EQ(rewritten["pets"], Json::array({"cat"}));
    EXPECT_EQ(rewritten["playerData"]["title"], "Baron");
}

}  // namespace
}  // namespace game
