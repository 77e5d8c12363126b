/*
 * Pins down how a GameData is written as JSON and what loading does with text that is incomplete,
 * out of range or malformed. Missing keys take new-game values, numbers outside their limits are
 * pulled back with a logged warning, and values of the wrong type throw. Most tests start from a
 * new-game or mid-game save, alter its JSON, load it and compare. Where warnings matter, a
 * LogCapture is created before the load, since it has to be in place when the message is logged.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "game/persistence/GameData.h"
#include "game/persistence/SaveDataLimits.h"
#include "game/persistence/SaveFieldReader.h"

namespace game {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using Json = nlohmann::ordered_json;

// The new-game file, exactly as the game writes it.
constexpr const char* kNewGameText = R"({
    "gameSetting": {
        "muteMusic": false,
        "muteSFX": false
    },
    "playerData": {
        "gold": 0.0,
        "gem": 0.0,
        "level": 1,
        "exp": 0.0
    },
    "gateData": {
        "transportSpeedLvl": 1,
        "transportSizeLvl": 1,
        "boothLineLvl": 1,
        "boothCdTimeLvl": [
            1,
            1,
            1
        ],
        "boothPriceLvl": [
            1,
            1,
            1
        ],
        "boothEvolveLvl": [
            0,
            0,
            0
        ],
        "decorlvl": [
            1,
            1,
            1
        ]
    },
    "japanStall": {
        "isUnlocked": false,
        "foodPriceLvl": 1,
        "stallCdTimeLvl": 1,
        "stallLvl": 1,
        "customerSpeedLvl": 1,
        "stallQueueSizeLvl": 1,
        "decorlvl": [
            1,
            1,
            1,
            1
        ]
    },
    "chinaStall": {
        "isUnlocked": false,
        "foodPriceLvl": 1,
        "stallCdTimeLvl": 1,
        "stallLvl": 1,
        "customerSpeedLvl": 1,
        "stallQueueSizeLvl": 1,
        "decorlvl": [
            1,
            1,
            1,
            1
        ]
    },
    "mexicoStall": {
        "isUnlocked": false,
        "foodPriceLvl": 1,
        "stallCdTimeLvl": 1,
        "stallLvl": 1,
        "customerSpeedLvl": 1,
        "stallQueueSizeLvl": 1,
        "decorlvl": [
            1,
            1,
            1,
            1
        ]
    },
    "franchise": {
        "stars": 0,
        "runCount": 0,
        "runEarnings": 0.0
    },
    "statistics": {
        "lifetimeGold": 0.0,
        "guestsServed": 0.0,
        "secondsPlayed": 0.0,
        "bestIncomePerSecond": 0.0,
        "boostsUsed": 0,
        "milestonesReached": 0,
        "milestonesClaimed": 0
    }
})";

// The comparison is on exact text, so key order, indentation and number form (0.0 for amounts, 1
// for levels) are all part of the format. Adding a field or changing a default means updating
// kNewGameText too.
TEST(GameData, NewGameIsWrittenWithEveryKeyInOrder) {
    const GameData data;
    EXPECT_EQ(data.playerData.level, 1);
    EXPECT_EQ(data.gateData.boothEvolveLvl, (std::array<int, 3>{0, 0, 0}));
    EXPECT_FALSE(data.japanStall.isUnlocked);
    EXPECT_EQ(data.ToJsonText(), kNewGameText);
    EXPECT_EQ(GameData::FromJsonText(kNewGameText), data);
}

// Every level here lies within its limit, some exactly on it, such as stallLvl 25 and the
// japanStall decorlvl. A value above its limit would be lowered on load and break the round-trip
// test that uses this save.
GameData MidGame() {
    GameData data;
    data.gameSetting.muteSFX = true;
    data.playerData.gold = 0.1 + 0.2;  // no short decimal form
    data.playerData.gem = 123456789.123456789;
    data.playerData.level = 37;
    // As a double, 0.1f is about 0.1000000015 rather than 0.1, so this checks that a float widened
    // for JSON narrows back to the same float.
    data.playerData.exp = 0.1f;
    data.gateData.transportSpeedLvl = 12;
    data.gateData.boothCdTimeLvl = {17, 3, 1};
    data.gateData.boothPriceLvl = {33, 2, 1};
    data.gateData.boothEvolveLvl = {2, 0, 0};
    data.gateData.decorlvl = {6, 3, 1};
    data.japanStall.isUnlocked = true;
    data.japanStall.stallLvl = 25;
    data.japanStall.decorlvl = {6, 3, 4, 2};
    data.chinaStall.isUnlocked = true;
    data.chinaStall.foodPriceLvl = 4;
    return data;
}

TEST(GameData, EveryValueReadsBackUnchanged) {
    GameData data = MidGame();
    EXPECT_EQ(GameData::FromJsonText(data.ToJsonText()), data);
    // The smallest and largest positive doubles, a large amount that still has a half, one usually
    // written with an exponent, and a whole number that must stay equal after the trip.
    for (double amount : {5e-324, 1.7976931348623157e308, 2.5e15 + 0.5, 1e21, 7.0}) {
        data.playerData.gold = amount;
        // Capped first because converting a double beyond the float range is undefined behaviour.
        // The smallest amount simply becomes 0.0f.
        data.playerData.exp = static_cast<float>(std::fmin(amount, FLT_MAX));
        EXPECT_EQ(GameData::FromJsonText(data.ToJsonText()), data) << amount;
    }
}

TEST(GameData, MissingRecordsAndKeysKeepNewGameValues) {
    Json json = Json::parse(MidGame().ToJsonText());
    json.erase("mexicoStall");
    // MidGame holds {6, 3, 1} here and 0.1f for exp, so the new-game values expected below can
    // only come from the missing keys.
    json["gateData"].erase("decorlvl");
    json["playerData"].erase("exp");
    json["japanStall"]["decorlvl"] = {4, 2};  // short array: the rest stays new-game

    LogCapture log;
    const GameData loaded = GameData::FromJsonText(json.dump());
    EXPECT_EQ(loaded.mexicoStall, StallLevel());
    EXPECT_EQ(loaded.gateData.decorlvl, GateLevel().decorlvl);
    EXPECT_EQ(loaded.playerData.exp, 0.0f);
    EXPECT_EQ(loaded.playerData.level, 37);
    EXPECT_EQ(loaded.japanStall.decorlvl, (std::array<int, 4>{4, 2, 1, 1}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "japanStall.decorlvl has 2 elements instead of 4"));
    // An empty object is a valid save in which everything is missing, unlike "[]" or "null", which
    // are rejected further down.
    EXPECT_TRUE(GameData::FromJsonText("{}") == GameData());
}

TEST(SaveDataLimits, EveryMaximumIsTheLastLevelBeforeItsEndRow) {
    // The range test below relies on these same numbers, for example 81 for the player level and
    // {47, 42, 36} for booth prices, so a changed limit has to be updated in both places. Array
    // limits apply slot by slot.
    const SaveDataLimits& limits = SaveDataLimits::Get();
    EXPECT_EQ(limits.maxPlayerLevel, 81);
    EXPECT_EQ(limits.maxTransportSpeedLvl, 21);
    EXPECT_EQ(limits.maxTransportSizeLvl, 8);
    EXPECT_EQ(limits.maxBoothLineLvl, 21);
    EXPECT_EQ(limits.maxBoothCdTimeLvl, (std::array<int, 3>{39, 39, 39}));
    EXPECT_EQ(limits.maxBoothPriceLvl, (std::array<int, 3>{47, 42, 36}));
    EXPECT_EQ(limits.maxBoothEvolveLvl, (std::array<int, 3>{2, 2, 2}));
    EXPECT_EQ(limits.maxGateDecorLvl, (std::array<int, 3>{6, 3, 4}));
    for (const SaveDataLimits::Area& area : limits.areas) {
        EXPECT_EQ(area.maxFoodPriceLvl, 20);
        EXPECT_EQ(area.maxStallCdTimeLvl, 20);
        EXPECT_EQ(area.maxStallLvl, 25);
        EXPECT_EQ(area.maxCustomerSpeedLvl, 11);
        EXPECT_EQ(area.maxStallQueueSizeLvl, 16);
        EXPECT_EQ(area.maxDecorLvl, (std::array<int, 4>{6, 3, 4, 2}));
    }
}

// One altered field: stored replaces record.key in a new-game save, and the same "record.key" must
// appear in the warning.
struct OutOfRange {
    const char* record;
    const char* key;
    Json stored;
    Json expected;  // as written back
};

TEST(GameData, ValuesOutsideTheTablesAreBroughtBackWithAWarning) {
    // Fractions round to the nearest level (2.6 gives 3), arrays are limited per element ({-3, 1,
    // 7} gives {0, 1, 2}) and surplus elements are dropped. Limiting must come before narrowing to
    // int: wrapped to 32 bits, -2147483649 would turn into 2147483647 and end at the maximum 16
    // instead of 1.
    const OutOfRange cases[] = {
        {"playerData", "level", 0, 1},
        {"playerData", "level", 5000000000.0, 81},
        {"playerData", "exp", -1, 0.0},
        {"playerData", "exp", 1e300, static_cast<double>(FLT_MAX)},
        {"gateData", "transportSizeLvl", 9, 8},
        {"gateData", "boothLineLvl", 2.6, 3},
        {"gateData", "boothPriceLvl", {99, 99, 99}, {47, 42, 36}},
        {"gateData", "boothEvolveLvl", {-3, 1, 7}, {0, 1, 2}},
        {"gateData", "decorlvl", {1, 2, 3, 4, 5}, {1, 2, 3}},
        {"japanStall", "customerSpeedLvl", 12, 11},
        {"chinaStall", "stallQueueSizeLvl", -2147483649.0, 1},
        {"mexicoStall", "decorlvl", {9, 9, 9, 9}, {6, 3, 4, 2}},
    };
    for (const OutOfRange& c : cases) {
        Json json = Json::parse(GameData().ToJsonText());
        json[c.record][c.key] = c.stored;
        LogCapture log;
        // Written back and parsed again so that numbers and arrays alike can be compared as JSON
        // with the expected value.
        const Json loaded = Json::parse(GameData::FromJsonText(json.dump()).ToJsonText());
        EXPECT_EQ(loaded[c.record][c.key], c.expected) << c.record << "." << c.key;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string(c.record) + "." + c.key))
            << c.record << "." << c.key;
    }
}

// The wallet may go below zero (it never refuses a removal) and saves what it holds; the next
// start has the same balance.
TEST(GameData, NegativeBalancesLoadAsSaved) {
    // Gold and gem have no lower limit, unlike exp, where -1 loads as 0. Even the lowest finite
    // double must come back exactly and without a warning.
    for (const double amount : {-5.5, -1e300, -std::numeric_limits<double>::max()}) {
        for (const char* key : {"gold", "gem"}) {
            Json json = Json::parse(GameData().ToJsonText());
            json["playerData"][key] = amount;
            LogCapture log;
            const GameData loaded = GameData::FromJsonText(json.dump());
            EXPECT_EQ(std::string(key) == "gold" ? loaded.playerData.gold : loaded.playerData.gem, amount) << key;
            EXPECT_FALSE(log.Contains(LogLevel::Warning, std::string("playerData.") + key)) << key;
        }
    }
}

TEST(GameData, JsonNotShapedLikeASaveIsRejected) {
    // A wrong type is refused, not converted: "12" is no number, true is no level and 1 is no
    // bool. A single bad element is enough to reject an array.
    const char* texts[] = {
        "[]",
        "null",
        R"({"playerData": 5})",
        R"({"playerData": {"gold": "12"}})",
        R"({"playerData": {"level": true}})",
        R"({"playerData": {"gold": null}})",
        R"({"gameSetting": {"muteMusic": 1}})",
        R"({"gateData": {"decorlvl": 3}})",
        R"({"gateData": {"decorlvl": [1, "2", 3]}})",
    };
    for (const char* text : texts) EXPECT_THROW(GameData::FromJsonText(text), SaveFormatError) << text;
    // These two fail while the text is being parsed, before any field is looked at: 1e999
    // overflows a double and the second text breaks off. Hence the JSON library's exception type
    // is expected.
    EXPECT_THROW(GameData::FromJsonText(R"({"playerData": {"gold": 1e999}})"), Json::exception);
    EXPECT_THROW(GameData::FromJsonText(R"({"playerData": )"), Json::exception);
}

TEST(GameData, AmountsThatAreNotFiniteAreWrittenAsTheNearestFiniteValue) {
    GameData data;
    data.playerData.gold = std::numeric_limits<double>::infinity();
    data.playerData.gem = std::nan("");
    data.playerData.exp = std::numeric_limits<float>::infinity();
    // Must exist before ToJsonText runs. JSON has no infinity or NaN, so the replacement and its
    // warning belong to the write; the library would otherwise emit null, which loading rejects
    // for gold.
    LogCapture log;
    const GameData loaded = GameData::FromJsonText(data.ToJsonText());
    EXPECT_EQ(loaded.playerData.gold, DBL_MAX);
    EXPECT_EQ(loaded.playerData.gem, 0.0);
    EXPECT_EQ(loaded.playerData.exp, FLT_MAX);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "playerData.gold is not a finite number"));
}

TEST(GameData, RecordsConvertOnTheirOwn) {
    // Components log their record as JSON.
    EXPECT_EQ(Json(GateLevel()).dump(),
              R"({"transportSpeedLvl":1,"transportSizeLvl":1,"boothLineLvl":1,"boothCdTimeLvl":[1,1,1],)"
              R"("boothPriceLvl":[1,1,1],"boothEvolveLvl":[0,0,0],"decorlvl":[1,1,1]})");
    // One level differs from the default, so a conversion that merely returned a fresh StallLevel
    // would fail the comparison.
    StallLevel stall;
    stall.stallLvl = 7;
    EXPECT_EQ(Json(stall).get<StallLevel>(), stall);
}

}  // namespace
}  // namespace game
