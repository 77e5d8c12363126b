/*
 * Checks that the franchise and statistics records survive both ways of storing a park, the JSON
 * text and the save code, and take new-game values when a save lacks them. GameData converts to
 * and from JSON text, and SaveCode wraps that data in a checksummed string. The two treat bad
 * values differently: loading JSON repairs a field and carries on, while decoding a save code
 * refuses the whole code with an error.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/persistence/GameData.h"
#include "game/persistence/SaveCode.h"

namespace game {
namespace {

// A save written before the franchise existed: the six records and nothing else.
constexpr const char* kOlderSave = R"({
    "gameSetting": {"muteMusic": false, "muteSFX": true},
    "playerData": {"gold": 2500.0, "gem": 12.0, "level": 31, "exp": 4400.0},
    "gateData": {"transportSpeedLvl": 4},
    "japanStall": {"isUnlocked": true, "foodPriceLvl": 9},
    "chinaStall": {"isUnlocked": true},
    "mexicoStall": {"isUnlocked": false}
})";

TEST(FranchiseData, AnOlderSaveLoadsWithNoStarsNoSalesAndNewStatistics) {
    const GameData data = GameData::FromJsonText(kOlderSave);
    EXPECT_EQ(data.franchise, FranchiseData());
    // Literal zeros pin the defaults themselves; the comparison with FranchiseData() above would
    // still pass if those defaults changed.
    EXPECT_EQ(data.franchise.stars, 0);
    EXPECT_EQ(data.franchise.runCount, 0);
    EXPECT_EQ(data.statistics, StatisticsData());
    EXPECT_EQ(data.playerData.level, 31);  // the rest as it was
    EXPECT_TRUE(data.gameSetting.muteSFX);
    // Written back, the park gains both records.
    const nlohmann::ordered_json written = nlohmann::ordered_json::parse(data.ToJsonText());
    EXPECT_EQ(written["franchise"]["stars"], 0);
    EXPECT_TRUE(written.contains("statistics"));
}

TEST(FranchiseData, TheSaveFileAndTheSaveCodeCarryStarsSalesAndMilestones) {
    GameData data;
    data.franchise.stars = 35;
    data.franchise.runCount = 2;
    data.franchise.runEarnings = 1.5e12;
    data.statistics.lifetimeGold = 4.25e13;
    data.statistics.guestsServed = 123456;
    data.statistics.secondsPlayed = 7200.5;
    data.statistics.bestIncomePerSecond = 9.5e8;
    data.statistics.boostsUsed = 40;
    // The claimed bits must be a subset of the reached bits (3 within 11 here). Loading drops a
    // claim without its milestone, and the round trip would then no longer compare equal.
    data.statistics.milestonesReached = 0b1011;
    data.statistics.milestonesClaimed = 0b0011;
    EXPECT_EQ(GameData::FromJsonText(data.ToJsonText()), data);
    const SaveCode::Decoded decoded = SaveCode::Decode(SaveCode::Encode(data));
    // ASSERT ends the test here on failure, so the dereference below never touches an empty
    // result.
    ASSERT_TRUE(decoded.data) << decoded.error;
    EXPECT_EQ(*decoded.data, data);
}

TEST(FranchiseData, ValuesOutOfRangeReadSafelyAndAreRefusedInASaveCode) {
    struct Case {
        const char* what;
        const char* record;  // the JSON of one record, under its key
        const char* key;
        bool (*check)(const GameData&);
    };
    // Each check expects the repaired value. With reached 1 and claimed 3, only the shared bit
    // stays, so claimed becomes 1. The first case also wants runCount 1 kept, since mending one
    // field must leave its neighbours alone.
    const Case cases[] = {
        {"negative stars", R"({"stars": -3, "runCount": 1})", "franchise",
         [](const GameData& d) { return d.franchise.stars == 0 && d.franchise.runCount == 1; }},
        {"negative earnings", R"({"runEarnings": -1e9})", "franchise",
         [](const GameData& d) { return d.franchise.runEarnings == 0.0; }},
        {"a reward claimed for a milestone never reached", R"({"milestonesReached": 1, "milestonesClaimed": 3})",
         "statistics", [](const GameData& d) { return d.statistics.milestonesClaimed == 1; }},
        {"negative guests", R"({"guestsServed": -10})", "statistics",
         [](const GameData& d) { return d.statistics.guestsServed == 0.0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nlohmann::ordered_json json = GameData();
        const nlohmann::ordered_json record = nlohmann::ordered_json::parse(c.record);
        // The fields are laid over a complete new-game save, so the values from the case are its
        // only departure from a valid one.
        for (const auto& [key, value] : record.items()) json[c.key][key] = value;
        EXPECT_TRUE(c.check(GameData::FromJsonText(json.dump())));
        // A save code must need no mending: it is refused and names the field.
        const std::string body = std::string(SaveCode::kPrefix) + ".1." + SaveCode::Base64Url(json.dump());
        // Eight hex digits and the terminator. The checksum has to match the body, otherwise
        // decoding could fail on it before reaching the field under test.
        char crc[9];
        std::snprintf(crc, sizeof crc, "%08lx", SaveCode::Crc32(body));
        const SaveCode::Decoded decoded = SaveCode::Decode(body + "." + crc);
        EXPECT_FALSE(decoded.data);
        EXPECT_NE(decoded.error.find(c.key), std::string::npos) << "[" << decoded.error << "]";
    }
}

}  // namespace
}  // namespace game
