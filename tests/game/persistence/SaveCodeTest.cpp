#include <gtest/gtest.h>

#include <string>

#include "game/persistence/SaveCode.h"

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
    park.playerData.exp = 1234.5f;
    park.gateData.boothEvolveLvl = {1, 1, 0};
    park.mexicoStall.isUnlocked = true;
    park.mexicoStall.decorlvl = {3, 2, 1, 2};
    const std::string code = SaveCode::Encode(park);
    const SaveCode::Decoded back = SaveCode::Decode("  " + code + "\n");  // as pasted, with blanks around
    ASSERT_TRUE(back.data.has_value()) << back.error;
    EXPECT_EQ(*back.data, park);
}

}  // namespace
}  // namespace game::test
