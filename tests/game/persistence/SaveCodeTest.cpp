#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/data/StLevelStatTable.h"
#include "game/persistence/SaveCode.h"
#include "game/persistence/SaveDataLimits.h"

namespace game::test {
namespace {

TEST(SaveCode, Base64UrlAndChecksumMatchTheirStandards) {
    struct Case {
        const char* bytes;
        const char* text;
    };
    // RFC 4648's examples, without padding; '-' and '_' stand for '+' and '/'.
    const Case cases[] = {{"", ""},         {"f", "Zg"},         {"fo", "Zm8"},      {"foo", "Zm9v"},
                          {"foob", "Zm9vYg"}, {"fooba", "Zm9vYmE"}, {"foobar", "Zm9vYmFy"}, {"\xfb\xff", "-_8"}};
    for (const Case& c : cases) {
        EXPECT_EQ(SaveCode::Base64Url(c.bytes), c.text);
        EXPECT_EQ(SaveCode::FromBase64Url(c.text), std::string(c.bytes));
    }
    EXPECT_FALSE(SaveCode::FromBase64Url("Zm9v+").has_value());  // not in the alphabet
    EXPECT_FALSE(SaveCode::FromBase64Url("Zm9vY").has_value());  // no whole byte ends there
    EXPECT_EQ(SaveCode::Crc32("123456789"), 0xcbf43926UL);         // the CRC-32 check value
}

TEST(SaveCode, AParkComesBackAsItWent) {
    GameData park;
    park.gameSetting.muteMusic = true;
    park.playerData.gold = 123456789.25;
    park.playerData.gem = 42;
    park.playerData.level = 33;
    park.playerData.exp = static_cast<float>(StLevelStatTable::getStLevelStatByID(33)->Experience) + 12.5f;
    park.gateData.boothEvolveLvl = {1, 1, 0};
    park.mexicoStall.isUnlocked = true;
    park.mexicoStall.decorlvl = {3, 2, 1, 2};
    const std::string code = SaveCode::Encode(park);
    const SaveCode::Decoded back = SaveCode::Decode("  " + code + "\n");  // as pasted, with blanks around
    ASSERT_TRUE(back.data.has_value()) << back.error;
    EXPECT_EQ(*back.data, park);
}

// A code with a good checksum is still checked as strictly as a save: amounts the tables can
// produce, experience within its level's range. Each case is refused, naming the value.
TEST(SaveCode, ValuesNoGameCanReachAreRefused) {
    const SaveDataLimits& limits = SaveDataLimits::Get();
    auto experience = [](int level) { return static_cast<float>(StLevelStatTable::getStLevelStatByID(level)->Experience); };
    struct Case {
        const char* what;
        std::function<void(GameData&)> change;
        const char* field;  // named in the message; empty when the code is good
    };
    const Case cases[] = {
        {"gold 1e308", [](GameData& d) { d.playerData.gold = 1e308; }, "playerData.gold"},
        {"gold past the tables", [&](GameData& d) { d.playerData.gold = limits.maxGold * 2; }, "playerData.gold"},
        {"gems 1e308", [](GameData& d) { d.playerData.gem = 1e308; }, "playerData.gem"},
        {"experience 1e30 at level 1", [](GameData& d) { d.playerData.exp = 1e30f; }, "playerData.exp"},
        {"experience below its level", [&](GameData& d) {
             d.playerData.level = 10;
             d.playerData.exp = experience(10) - 1;
         }, "playerData.exp"},
        {"experience far past its level", [&](GameData& d) {
             d.playerData.level = 10;
             d.playerData.exp = experience(12) + 1;
         }, "playerData.exp"},
        {"the richest park the tables allow", [&](GameData& d) {
             d.playerData.gold = limits.maxGold;
             d.playerData.gem = limits.maxGem;
             d.playerData.level = 10;
             d.playerData.exp = experience(11);  // a full bar
         }, ""},
        {"a level-1 player who gathered on", [&](GameData& d) { d.playerData.exp = experience(5); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameData park;
        c.change(park);
        const SaveCode::Decoded back = SaveCode::Decode(SaveCode::Encode(park));
        if (*c.field) {
            EXPECT_FALSE(back.data.has_value());
            EXPECT_NE(back.error.find(std::string("(") + c.field + ")"), std::string::npos) << back.error;
        } else {
            ASSERT_TRUE(back.data.has_value()) << back.error;
            EXPECT_EQ(*back.data, park);
        }
    }
}

}  // namespace
}  // namespace game::test
