#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ScriptPlayWorld.h"
#include "engine/platform/CrashSafeFile.h"
#include "game/data/StGateUpgradeCostTable.h"
#include "game/economy/IdleNumber.h"
#include "game/persistence/FileDataHandler.h"
#include "game/persistence/GameData.h"
#include "game/persistence/SaveTextEncoding.h"
#include "game/scenes/CoreLayout.h"

namespace {

using nlohmann::ordered_json;

bool Playing(const ordered_json& s) { return !s["loading"].get<bool>() && s.contains("gate"); }

constexpr int kFrequencyLevel = 20;  // the vehicle frequency level of the save that buys the next

// The price of the next vehicle frequency level: far above what a sale pays at the start.
double NextFrequencyPrice() {
    const game::StGateUpgradeCost* row = game::StGateUpgradeCostTable::getStGateUpgradeCostByID(kFrequencyLevel + 1);
    return row ? game::IdleNumber(row->CostTransportFreq_Value, row->CostTransportFreq_Exp).getValue() : 0.0;
}

// A kill during a write loads the newest whole write the save file's journal holds, or the one
// before it: both must be whole states of the game, never a purchase or a sale cut in two.
class SaveWritePlay : public sim::test::ScriptPlayWorld {
protected:
    // The last two complete writes of the save, newest first.
    std::vector<game::GameData> LastWrites() {
        const std::string name = std::string(game::kSaveFileName) + std::to_string(game::kSaveDataIndex);
        game::FileDataHandler reader(folder_.Path(), name, game::kSaveUseEncryption);
        const engine::CrashSafeFile file(reader.FullPath());
        std::vector<game::GameData> writes;
        for (const std::string& bytes : file.Read().journal) {
            std::string text = game::SaveTextEncoding::DecodeFileText(bytes);
            if (game::kSaveUseEncryption) text = reader.EncryptDecrypt(text);
            writes.push_back(game::GameData::FromJsonText(text));
        }
        return writes;
    }
};

class ChangeSetPlay;

struct ChangeSet {
    const char* name;
    // Plays up to the change; returns the gold before it.
    std::function<double(ChangeSetPlay&)> play;
    // Whether a write the journal holds is a whole state, given the gold before the change.
    std::function<bool(const game::GameData& newer, const game::GameData& older, double goldBefore)> whole;
};

class ChangeSetPlay : public SaveWritePlay, public testing::WithParamInterface<ChangeSet> {
public:
    using SaveWritePlay::AdvanceUntil;
    using SaveWritePlay::Do;
    using SaveWritePlay::State;
    using SaveWritePlay::WriteSave;
};

TEST_P(ChangeSetPlay, EveryWriteInTheJournalIsAWholeState) {
    const double goldBefore = GetParam().play(*this);
    const std::vector<game::GameData> writes = LastWrites();
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_TRUE(GetParam().whole(writes[0], writes[1], goldBefore))
        << "newest: " << writes[0].ToJsonText() << "\nolder: " << writes[1].ToJsonText();
}

INSTANTIATE_TEST_SUITE_P(
    Save, ChangeSetPlay,
    testing::Values(
        // The payment and the new level: no write holds the one without the other.
        ChangeSet{"Purchase",
                  [](ChangeSetPlay& play) {
                      game::GameData save;
                      save.playerData.gold = 1.0e9;
                      save.gateData.transportSpeedLvl = kFrequencyLevel;
                      EXPECT_GT(NextFrequencyPrice(), 1.0e4);
                      play.WriteSave(save);
                      EXPECT_TRUE(play.AdvanceUntil(Playing, 20, 1));
                      play.Do("advance 3");
                      const double gold = play.State()["gold"].get<double>();
                      EXPECT_TRUE(play.Do("tap GateButtonGroup/Main1Upgrade")["tapped"].get<bool>());
                      EXPECT_EQ(play.State()["gate"]["transportSpeedLvl"], kFrequencyLevel + 1);
                      return gold;
                  },
                  [](const game::GameData& newer, const game::GameData& older, double goldBefore) {
                      // A sale pays far less than the upgrade costs: a paid balance is one well below.
                      for (const game::GameData* write : {&newer, &older}) {
                          const bool upgraded = write->gateData.transportSpeedLvl == kFrequencyLevel + 1;
                          const bool paid = write->playerData.gold < goldBefore - NextFrequencyPrice() / 2;
                          if (upgraded != paid) return false;
                      }
                      return true;
                  }},
        // The ticket's gold and its experience point: each write holds both or neither.
        ChangeSet{"Sale",
                  [](ChangeSetPlay& play) {
                      EXPECT_TRUE(play.AdvanceUntil(Playing, 20, 1));
                      EXPECT_TRUE(play.AdvanceUntil([](const ordered_json& s) { return s["gold"].get<double>() > 0; }, 60, 1));
                      play.Do("advance 2.5");
                      return 0.0;
                  },
                  [](const game::GameData& newer, const game::GameData& older, double) {
                      const bool goldMoved = newer.playerData.gold != older.playerData.gold;
                      const bool experienceMoved = newer.playerData.exp != older.playerData.exp;
                      return goldMoved == experienceMoved;
                  }}),
    [](const testing::TestParamInfo<ChangeSet>& info) { return std::string(info.param.name); });

}  // namespace
