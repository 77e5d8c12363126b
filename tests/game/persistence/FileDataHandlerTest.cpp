#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/persistence/FileDataHandler.h"
#include "game/persistence/GameData.h"
#include "game/persistence/SaveCode.h"
#include "engine/platform/ManualClock.h"
#include "engine/platform/TemporaryFolder.h"
#include "support/FileBytes.h"

namespace game {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using support::ReadBytes;
using support::WriteBytes;
using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

GameData MidGame() {
    GameData data;
    data.gameSetting.muteMusic = true;
    data.playerData.gold = 98765.4321;
    data.playerData.gem = 12;
    data.playerData.level = 23;
    data.playerData.exp = 4.5f;
    data.gateData.transportSpeedLvl = 9;
    data.gateData.boothPriceLvl = {18, 5, 2};
    data.gateData.boothEvolveLvl = {1, 0, 0};
    data.japanStall.isUnlocked = true;
    data.japanStall.foodPriceLvl = 14;
    data.chinaStall.isUnlocked = true;
    return data;
}

GameData Later(const GameData& data) {
    GameData later = data;
    later.playerData.gold += 1234.5;
    later.playerData.exp += 1;
    later.gateData.decorlvl[1] = 3;
    return later;
}

class FileDataHandlerTest : public ::testing::Test {
protected:
    FileDataHandler Handler(bool scrambled = false, const std::string& name = "save0") {
        FileDataHandler handler(folder.Path(), name, scrambled);
        handler.syncToDisk = false;
        handler.secondsClock = [this] { return seconds; };
        return handler;
    }
    std::string SavePath(const std::string& name = "save0") const { return folder.File(name); }

    std::vector<fs::path> KeptAside() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder.Path()))
            if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
                found.push_back(entry.path());
        return found;
    }
    void ClearFolder() const {
        for (const auto& entry : fs::directory_iterator(folder.Path())) fs::remove_all(entry.path());
    }
    std::optional<GameData> LoadFresh(bool scrambled = false) { return Handler(scrambled).Load(); }
    static engine::CrashSafeFile Open(const std::string& path) {
        return engine::CrashSafeFile(path, engine::CrashSafeFile::Options{false});
    }

    engine::TemporaryFolder folder;
    engine::ManualClock clock{engine::DateTime(2024, 3, 9, 7, 5, 3)};
    double seconds = 1000;  // the monotonic clock of the durable interval
};

TEST_F(FileDataHandlerTest, NoFileMeansNoSave) {
    LogCapture log;
    EXPECT_FALSE(Handler().Load().has_value());
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(FileDataHandlerTest, SaveReadsBackPlainAndScrambled) {
    for (bool scrambled : {false, true}) {
        const std::string name = scrambled ? "scrambled3" : "plain3";
        Handler(scrambled, name).Save(MidGame());
        EXPECT_EQ(Handler(scrambled, name).Load(), MidGame()) << name;

        const std::string bytes = ReadBytes(SavePath(name));
        EXPECT_FALSE(bytes.starts_with("\xEF\xBB\xBF"));
        EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(),
                                [](char c) { return static_cast<unsigned char>(c) < 128; }));
        // Any JSON reader can open the file as it is on disk: the park's records, then the file's
        // own version, identity, generation and checksum.
        const std::string text = scrambled ? Handler(true).EncryptDecrypt(bytes) : bytes;
        Json json = Json::parse(text);
        for (const char* key : {"version", "saveId", "generation", "checksum"}) {
            EXPECT_TRUE(json.contains(key)) << key;
            json.erase(key);
        }
        EXPECT_EQ(json, Json(MidGame())) << name;
        EXPECT_EQ(scrambled, !Json::accept(bytes)) << name;
    }
}

// The file is the park's records pretty-printed with the file's own keys after them, the last
// the checksum of their compact text, whatever the strings hold (quotes, backslashes, spaces,
// line breaks, letters beyond ASCII).
TEST_F(FileDataHandlerTest, FileTextIsThePrettyRecordsWithTheChecksumOfTheirCompactText) {
    GameData data = MidGame();
    data.grantedOrders = {"plain", "a \"quoted\" id", "back\\slash \\\" end", "line\nbreak\tand  spaces ",
                          "caf\xc3\xa9 : { } [ ] ,", ""};
    for (bool scrambled : {false, true}) {
        FileDataHandler handler = Handler(scrambled);
        const std::string bytes = handler.StandaloneFileText(data);
        const std::string text = scrambled ? handler.EncryptDecrypt(bytes) : bytes;
        Json json = Json::parse(text);
        ASSERT_TRUE(json.contains("checksum"));
        const std::string checksum = json["checksum"].get<std::string>();
        json.erase("checksum");
        char expected[16];
        std::snprintf(expected, sizeof expected, "%08lx", SaveCode::Crc32(json.dump()) & 0xffffffffUL);
        EXPECT_EQ(checksum, expected) << scrambled;
        json["checksum"] = checksum;
        EXPECT_EQ(text, json.dump(4) + "\n") << scrambled;
    }
}

TEST_F(FileDataHandlerTest, FolderIsCreatedWithItsParents) {
    FileDataHandler handler(folder.File("a/b"), "save0", false);
    handler.syncToDisk = false;
    handler.Save(MidGame());
    EXPECT_EQ(handler.Load(), MidGame());
    EXPECT_TRUE(fs::exists(folder.File("a/b/save0")));
}

TEST_F(FileDataHandlerTest, FileWithoutARecordLoadsANewGameRecordForIt) {
    Json json(MidGame());
    json.erase("mexicoStall");
    WriteBytes(SavePath(), json.dump(2));
    const std::optional<GameData> loaded = Handler().Load();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->mexicoStall, StallLevel());
    EXPECT_EQ(loaded->japanStall, MidGame().japanStall);
}

TEST_F(FileDataHandlerTest, WrongScramblingIsALoadErrorAndTheFileIsKeptAside) {
    for (bool writtenScrambled : {false, true}) {
        ClearFolder();
        Handler(writtenScrambled).Save(MidGame());
        const std::string original = ReadBytes(SavePath());

        LogCapture log;
        FileDataHandler reader = Handler(!writtenScrambled);
        EXPECT_FALSE(reader.Load().has_value());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Error loading save file: " + SavePath() + "\n"));
        const std::vector<fs::path> aside = KeptAside();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(aside[0].filename().string(), "save0.corrupt-20240309-070503");
        EXPECT_EQ(ReadBytes(aside[0].string()), original);

        // The manager then starts a new game, and the kept copy stays.
        reader.Save(GameData());
        EXPECT_EQ(reader.Load(), GameData());
        EXPECT_EQ(ReadBytes(KeptAside().at(0).string()), original);
    }
}

TEST_F(FileDataHandlerTest, ACutWriteThatDoesNotReadKeepsItsWholeCopyAside) {
    FileDataHandler writer = Handler(true);
    writer.Save(MidGame());
    const std::string before = ReadBytes(SavePath());
    writer.Save(Later(MidGame()));
    const std::string after = ReadBytes(SavePath());
    WriteBytes(SavePath(), after.substr(0, 300) + before.substr(300));  // killed mid-write

    EXPECT_FALSE(LoadFresh(false).has_value());  // read without unscrambling
    // The whole write, and the journal that also holds the one before it.
    std::vector<std::string> kept;
    for (const fs::path& aside : KeptAside()) kept.push_back(ReadBytes(aside.string()));
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_NE(std::find(kept.begin(), kept.end(), after), kept.end());
}

TEST(FileDataHandlerScrambling, EncryptDecryptIsItsOwnInverse) {
    const FileDataHandler handler("", "save", true);
    EXPECT_EQ(handler.useEncryptionCodeWord.size(), 5u);
    EXPECT_TRUE(std::all_of(handler.useEncryptionCodeWord.begin(),
                            handler.useEncryptionCodeWord.end(),
                            [](char c) { return c >= 'a' && c <= 'z'; }));
    const std::string word = handler.useEncryptionCodeWord;
    const std::string json = GameData().ToJsonText();
    const std::string scrambled = handler.EncryptDecrypt(json);
    ASSERT_EQ(scrambled.size(), json.size());
    for (std::size_t i : {std::size_t{0}, std::size_t{4}, std::size_t{5}, json.size() - 1})
        EXPECT_EQ(scrambled[i], static_cast<char>(json[i] ^ word[i % 5])) << i;

    // Characters beyond ASCII are scrambled as 16-bit codes and still come back.
    for (const std::string& text : {std::string(), json, std::string("Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x8E\xA1 \xE5\x9B\xAD")}) {
        EXPECT_EQ(handler.EncryptDecrypt(handler.EncryptDecrypt(text)), text);
    }
    // "\u00FC" is one character, so the 'a' after it is scrambled with the second letter.
    const std::string mixed = handler.EncryptDecrypt("\xC3\xBC" "a");
    ASSERT_EQ(mixed.size(), 3u);
    EXPECT_EQ(mixed[2], static_cast<char>('a' ^ word[1]));
}

TEST_F(FileDataHandlerTest, TextWithAByteOrderMarkIsReadByIt) {
    const std::string json = MidGame().ToJsonText();
    std::string utf16 = "\xFF\xFE";
    for (char c : json) utf16 += std::string{c, '\0'};
    for (const std::string& bytes : {"\xEF\xBB\xBF" + json, utf16}) {
        WriteBytes(SavePath(), bytes);
        EXPECT_EQ(LoadFresh(), MidGame());
    }
}

// Truncated saves load from the journal, else from the backup, else not at all; the bad file is
// always kept aside.
enum class Copies { Journal, BackupOnly, None };

std::string CopiesName(Copies copies) {
    switch (copies) {
        case Copies::Journal: return "Journal";
        case Copies::BackupOnly: return "BackupOnly";
        case Copies::None: return "None";
    }
    return "?";
}

class TruncationTest : public FileDataHandlerTest, public ::testing::WithParamInterface<Copies> {};

TEST_P(TruncationTest, TruncationAtEveryByteNeverLosesTheSave) {
    FileDataHandler writer = Handler();
    writer.Save(GameData());
    writer.Save(MidGame());
    const std::string save = ReadBytes(SavePath());
    const std::string journal = ReadBytes(SavePath() + ".journal");
    const Copies copies = GetParam();

    for (std::size_t length = 0; length < save.size(); ++length) {
        ClearFolder();
        const std::string cut = save.substr(0, length);
        WriteBytes(SavePath(), cut);
        if (copies == Copies::Journal) WriteBytes(SavePath() + ".journal", journal);
        if (copies == Copies::BackupOnly) WriteBytes(SavePath() + ".bak", save);

        LogCapture log;
        const std::optional<GameData> loaded = LoadFresh();
        const bool failed = log.Contains(LogLevel::Error, "Error loading save file: " + SavePath());
        if (failed) {
            ASSERT_EQ(KeptAside().size(), 1u) << length;
            EXPECT_EQ(ReadBytes(KeptAside()[0].string()), cut);
        }
        if (copies == Copies::None && failed) {
            EXPECT_FALSE(loaded.has_value()) << length;
        } else {
            // Either the cut fell inside the padding, or a copy stood in and replaced the file.
            ASSERT_EQ(loaded, MidGame()) << length;
            if (failed) {
                EXPECT_TRUE(Json::accept(ReadBytes(SavePath()))) << length;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Copies, TruncationTest,
                         ::testing::Values(Copies::Journal, Copies::BackupOnly, Copies::None),
                         [](const ::testing::TestParamInfo<Copies>& info) {
                             return CopiesName(info.param);
                         });

TEST_F(FileDataHandlerTest, RandomByteFlipsNeverCrashAndNeverLeaveValuesOutOfRange) {
    FileDataHandler writer = Handler();
    writer.Save(MidGame());
    const std::string save = ReadBytes(SavePath());
    const std::string journal = ReadBytes(SavePath() + ".journal");
    std::mt19937 random(20240607);
    for (int round = 0; round < 400; ++round) {
        ClearFolder();
        std::string flipped = save;
        const int flips = 1 + round % 3;
        for (int f = 0; f < flips; ++f)
            flipped[random() % flipped.size()] = static_cast<char>(random() % 256);
        WriteBytes(SavePath(), flipped);
        WriteBytes(SavePath() + ".journal", journal);

        // Whatever the flip did, the journal's checksummed copy of the last write is loaded.
        const std::optional<GameData> loaded = LoadFresh();
        ASSERT_EQ(loaded, MidGame()) << round;
        EXPECT_EQ(KeptAside().size(), flipped == save ? 0u : 1u) << round;
        // Whatever was read is within the tables: reading it again changes nothing.
        LogCapture again;
        EXPECT_EQ(GameData::FromJsonText(loaded->ToJsonText()), *loaded);
        EXPECT_TRUE(again.Entries().empty()) << round;
    }
}

TEST_F(FileDataHandlerTest, BackupIsRefreshedByFlushAndUsedWhenTheJournalIsGone) {
    FileDataHandler handler = Handler(true);
    handler.Save(MidGame());
    EXPECT_TRUE(handler.Flush());
    EXPECT_EQ(ReadBytes(handler.BackupPath()), ReadBytes(SavePath()));

    WriteBytes(SavePath(), "{ \"playerData\": ");
    fs::remove(SavePath() + ".journal");
    LogCapture log;
    EXPECT_EQ(LoadFresh(true), MidGame());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "restored from " + handler.BackupPath()));
    EXPECT_EQ(LoadFresh(true), MidGame());  // the file itself was rewritten
}

TEST_F(FileDataHandlerTest, WritesAreSyncedWithinTheIntervalAndOnFlush) {
    FileDataHandler handler = Handler();
    handler.Save(MidGame());
    EXPECT_TRUE(handler.HasUnsyncedWrites());
    seconds += 4;
    handler.Save(Later(MidGame()));
    handler.FlushIfDue();
    EXPECT_TRUE(handler.HasUnsyncedWrites());  // the first unsynced write is 4 s old
    seconds += 1.5;
    handler.FlushIfDue();
    EXPECT_FALSE(handler.HasUnsyncedWrites());

    handler.Save(MidGame());
    EXPECT_TRUE(handler.Flush());
    EXPECT_FALSE(handler.HasUnsyncedWrites());
    EXPECT_EQ(ReadBytes(handler.BackupPath()), ReadBytes(SavePath()));
}

TEST_F(FileDataHandlerTest, AFailedWriteIsLoggedAndTheNextOneTriesAgain) {
    WriteBytes(folder.File("blocker"), "a file where the folder should be");
    FileDataHandler handler(folder.File("blocker"), "save0", false);
    handler.syncToDisk = false;
    LogCapture log;
    handler.Save(MidGame());
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Error saving to a file: " + folder.File("blocker/save0") + "\n"));
    fs::remove(folder.File("blocker"));
    handler.Save(MidGame());
    EXPECT_EQ(handler.Load(), MidGame());
}

TEST_F(FileDataHandlerTest, AFileThatDiffersFromTheJournalIsKeptAsideAndTheJournalLoads) {
    FileDataHandler running = Handler();
    running.Save(MidGame());
    const std::string written = ReadBytes(SavePath());
    // One changed byte that leaves valid JSON, a renamed key and a file put there whole: none
    // of them is the state the game wrote.
    std::string renamedRecord = written, renamedKey = written, changedDigit = written;
    renamedRecord.replace(renamedRecord.find("playerData"), 10, "playerDbta");
    renamedKey.replace(renamedKey.find("\"level\""), 7, "\"levek\"");
    changedDigit.replace(changedDigit.find("23"), 2, "29");
    for (const std::string& changed :
         {renamedRecord, renamedKey, changedDigit, Json(Later(MidGame())).dump()}) {
        ASSERT_TRUE(Json::accept(changed));
        for (const auto& entry : KeptAside()) fs::remove(entry);
        WriteBytes(SavePath(), changed);
        LogCapture log;
        EXPECT_EQ(LoadFresh(), MidGame());
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "differs from the last write recorded in"));
        ASSERT_EQ(KeptAside().size(), 1u);
        EXPECT_EQ(ReadBytes(KeptAside()[0].string()), changed);
        EXPECT_EQ(ReadBytes(SavePath()), written);
    }
    // Without the journal and the backup (as the README tells a hand editor), the file is
    // taken as it is, and the running game's next write replaces it whole.
    WriteBytes(SavePath(), GameData().ToJsonText());
    fs::remove(SavePath() + ".journal");
    fs::remove(SavePath() + ".bak");
    EXPECT_EQ(LoadFresh(), GameData());
    running.Save(MidGame());
    EXPECT_EQ(LoadFresh(), MidGame());
}

// A missing save (or a link to nothing in its place) beside its copies is restored from the
// newest copy that reads; copies that do not read are kept aside before a new game replaces them.
TEST_F(FileDataHandlerTest, AMissingSaveIsRestoredFromItsCopies) {
    struct Case {
        const char* name;
        bool danglingLink;
        bool journal;
        bool backup;
    };
    for (const Case& c : {Case{"journal and backup", false, true, true},
                          Case{"link, journal and backup", true, true, true},
                          Case{"journal only", false, true, false},
                          Case{"link, backup only", true, false, true}}) {
        ClearFolder();
        FileDataHandler handler = Handler();
        handler.Save(MidGame());
        ASSERT_TRUE(handler.Flush());  // the backup holds MidGame
        handler.Save(Later(MidGame()));
        fs::remove(SavePath());
        if (!c.journal) fs::remove(SavePath() + ".journal");
        if (!c.backup) fs::remove(handler.BackupPath());
        if (c.danglingLink) fs::create_symlink(folder.File("nowhere/save0"), SavePath());

        LogCapture log;
        EXPECT_EQ(LoadFresh(), c.journal ? Later(MidGame()) : MidGame()) << c.name;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "restored from")) << c.name;
        EXPECT_EQ(fs::symlink_status(SavePath()).type(), fs::file_type::regular) << c.name;
        EXPECT_EQ(LoadFresh(), c.journal ? Later(MidGame()) : MidGame()) << c.name;
    }

    // Copies scrambled with another setting do not read: they are moved out of the new game's way.
    ClearFolder();
    FileDataHandler scrambled = Handler(true);
    scrambled.Save(MidGame());
    ASSERT_TRUE(scrambled.Flush());
    const std::string journal = ReadBytes(SavePath() + ".journal");
    const std::string backup = ReadBytes(scrambled.BackupPath());
    fs::remove(SavePath());
    FileDataHandler plain = Handler(false);
    EXPECT_FALSE(plain.Load().has_value());
    plain.Save(GameData());
    EXPECT_EQ(plain.Load(), GameData());
    std::vector<std::string> kept;
    for (const fs::path& aside : KeptAside()) kept.push_back(ReadBytes(aside.string()));
    EXPECT_NE(std::find(kept.begin(), kept.end(), journal), kept.end());
    EXPECT_NE(std::find(kept.begin(), kept.end(), backup), kept.end());
}

// A journal that cannot be written never stops the save; one error says what failed and what
// still holds the progress, and the journal works again once it can be written.
TEST_F(FileDataHandlerTest, AFailingJournalNeverStopsTheSave) {
    struct Case {
        const char* name;
        void (*block)(const std::string& save);
    };
    for (const Case& c :
         {Case{"a folder in the journal's place",
               [](const std::string& save) { fs::create_directory(save + ".journal"); }},
          // A journal from before that can no longer be rebuilt, as on a full disk: the file
          // is far too large for the save, so file and journal must be made anew.
          Case{"an outdated journal that cannot be rebuilt", [](const std::string& save) {
               std::string error;
               engine::CrashSafeFile huge(save, engine::CrashSafeFile::Options{false});
               ASSERT_TRUE(huge.Write(Json(GameData()).dump() + std::string(20000, ' '), error))
                   << error;
               fs::create_directory(save + ".journal.tmp");
           }}}) {
        ClearFolder();
        c.block(SavePath());
        FileDataHandler handler = Handler();
        LogCapture log;
        handler.Save(MidGame());
        handler.Save(Later(MidGame()));
        EXPECT_EQ(LoadFresh(), Later(MidGame())) << c.name;
        EXPECT_EQ(ReadBytes(handler.BackupPath()), ReadBytes(SavePath())) << c.name;
        int errors = 0;
        for (const engine::LogEntry& entry : log.Entries())
            if (entry.level == LogLevel::Error) ++errors;
        EXPECT_EQ(errors, 1) << c.name;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Error saving to a file: " + SavePath() +
                                                      ".journal\n"))
            << c.name;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "itself was written")) << c.name;

        // Unblocked, the journal is rebuilt at the first write after the next sync.
        fs::remove_all(SavePath() + ".journal");
        fs::remove_all(SavePath() + ".journal.tmp");
        handler.Save(MidGame());
        EXPECT_TRUE(handler.Flush());
        handler.Save(Later(MidGame()));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "works again")) << c.name;
        EXPECT_EQ(Open(SavePath()).Read().journal.at(0), ReadBytes(SavePath())) << c.name;
    }
}

// Damage of every kind at every place of a save beside its journal: each load gives the state
// that was written, never one that never existed, and the damaged file is kept aside.
TEST_F(FileDataHandlerTest, EveryDamageBesideTheJournalLoadsTheStateThatWasWritten) {
    Handler().Save(MidGame());
    const std::string save = ReadBytes(SavePath());
    const std::string journal = ReadBytes(SavePath() + ".journal");
    std::vector<std::string> variants;
    for (std::size_t i = 0; i < save.size(); ++i) {
        for (char mask : {'\x01', '\x20'}) {
            std::string flipped = save;
            flipped[i] = static_cast<char>(flipped[i] ^ mask);  // a digit, a letter's case, a quote
            variants.push_back(flipped);
        }
        variants.push_back(save.substr(0, i));  // cut short
    }
    // Every key renamed by one letter, and every line removed.
    for (std::size_t quote = save.find('"'); quote != std::string::npos; quote = save.find('"', quote + 1)) {
        std::string renamed = save;
        if (quote + 1 < save.size() && std::isalpha(static_cast<unsigned char>(save[quote + 1]))) {
            renamed[quote + 1] = save[quote + 1] == 'z' ? 'y' : static_cast<char>(save[quote + 1] + 1);
            variants.push_back(renamed);
        }
    }
    for (std::size_t start = 0, end; (end = save.find('\n', start)) != std::string::npos; start = end + 1)
        variants.push_back(save.substr(0, start) + save.substr(end + 1));

    int stateThatNeverExisted = 0;
    for (const std::string& damaged : variants) {
        ClearFolder();
        WriteBytes(SavePath(), damaged);
        WriteBytes(SavePath() + ".journal", journal);
        if (LoadFresh() != MidGame()) ++stateThatNeverExisted;
        EXPECT_EQ(ReadBytes(SavePath()), save);
        EXPECT_EQ(KeptAside().size(), damaged == save ? 0u : 1u);
    }
    EXPECT_GT(variants.size(), 2000u);
    EXPECT_EQ(stateThatNeverExisted, 0) << "of " << variants.size() << " damaged saves";
}

// Nothing at the save's paths blocks the start: what is not a regular file is damage.
TEST_F(FileDataHandlerTest, AFifoAtASavePathNeverBlocksTheLoad) {
    for (const std::string suffix : {"", ".journal", ".bak"}) {
        ClearFolder();
        FileDataHandler writer = Handler();
        writer.Save(MidGame());
        ASSERT_TRUE(writer.Flush());
        fs::remove(SavePath() + suffix);
        ASSERT_EQ(::mkfifo((SavePath() + suffix).c_str(), 0644), 0);

        FileDataHandler handler = Handler();
        EXPECT_EQ(handler.Load(), MidGame()) << suffix;
        handler.Save(Later(MidGame()));
        EXPECT_TRUE(handler.Flush());
        EXPECT_EQ(LoadFresh(), Later(MidGame())) << suffix;
        EXPECT_EQ(fs::status(SavePath()).type(), fs::file_type::regular) << suffix;
    }
}

// A kill at any byte of a save leaves the state from just before it or just after it.
struct KillScenario {
    const char* name;
    bool hasBefore;  // a save exists before the one that is killed
    // Puts MidGame() on disk in the scenario's way; `handler` then writes Later(MidGame()).
    void (*setUp)(FileDataHandlerTest& test, FileDataHandler& handler);
};

class KillTest : public FileDataHandlerTest, public ::testing::WithParamInterface<KillScenario> {
public:
    FileDataHandler NewHandler() { return Handler(); }
    std::string Path() const { return SavePath(); }
};

TEST_P(KillTest, KillAtAnyByteOfASaveLeavesTheStateBeforeOrAfter) {
    const KillScenario& scenario = GetParam();
    const GameData before = MidGame();
    const GameData after = Later(MidGame());
    bool completed = false;
    // Every byte of the first writes, then a spread over the rest.
    for (std::size_t budget = 0; !completed; budget += budget < 64 ? 1 : 17) {
        ClearFolder();
        FileDataHandler handler = Handler();
        scenario.setUp(*this, handler);
        handler.SimulateKillAfterBytes(budget);
        {
            LogCapture log;
            handler.Save(after);
            completed = !log.Contains("simulated kill");
        }
        const std::optional<GameData> loaded = LoadFresh();
        EXPECT_TRUE(KeptAside().empty()) << budget;
        if (completed) {
            EXPECT_EQ(loaded, after);
        } else if (scenario.hasBefore || loaded) {
            ASSERT_TRUE(loaded) << budget;
            ASSERT_TRUE(*loaded == before || *loaded == after) << budget;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scenarios, KillTest,
    ::testing::Values(
        KillScenario{"SameRun", true,
                     [](FileDataHandlerTest&, FileDataHandler& handler) {
                         handler.Save(GameData());
                         handler.Save(MidGame());
                     }},
        KillScenario{"NewRun", true,
                     [](FileDataHandlerTest& test, FileDataHandler&) {
                         static_cast<KillTest&>(test).NewHandler().Save(GameData());
                         static_cast<KillTest&>(test).NewHandler().Save(MidGame());
                     }},
        KillScenario{"NoJournal", true,
                     [](FileDataHandlerTest& test, FileDataHandler&) {
                         static_cast<KillTest&>(test).NewHandler().Save(MidGame());
                         fs::remove(static_cast<KillTest&>(test).Path() + ".journal");
                     }},
        KillScenario{"CompactFileFromElsewhere", true,
                     [](FileDataHandlerTest& test, FileDataHandler&) {
                         WriteBytes(static_cast<KillTest&>(test).Path(), Json(MidGame()).dump());
                     }},
        KillScenario{"HugeFileFromElsewhere", true,
                     [](FileDataHandlerTest& test, FileDataHandler&) {
                         WriteBytes(static_cast<KillTest&>(test).Path(),
                                    MidGame().ToJsonText() + std::string(20000, ' '));
                     }},
        KillScenario{"FirstSave", false, [](FileDataHandlerTest&, FileDataHandler&) {}}),
    [](const ::testing::TestParamInfo<KillScenario>& info) { return info.param.name; });

}  // namespace
}  // namespace game
