#include <gtest/gtest.h>

#include <string>

#include "ScriptPlayWorld.h"
#include "engine/ads/AdNetwork.h"
#include "game/data/StLevelStatTable.h"
#include "game/persistence/GameData.h"
#include "game/persistence/SaveCode.h"

namespace {

using nlohmann::ordered_json;

class ServiceCallbacks : public sim::test::ScriptPlayWorld {};

bool Playing(const ordered_json& s) { return !s["loading"].get<bool>() && s.contains("gate"); }

// An import reloads the park while the rewarded ad for opening China is on the screen. The ad
// ends later, on a park whose area manager is another object: the old one's reward must not run
// (it did, on freed memory), and the imported park is exactly the code's.
TEST_F(ServiceCallbacks, AnImportUnderAnAreaOpeningAdCancelsItsReward) {
    game::GameData park;
    park.playerData.level = 44;
    park.playerData.exp = static_cast<float>(game::StLevelStatTable::getStLevelStatByID(44)->Experience);
    park.playerData.gold = 1e12;
    const std::string code = game::SaveCode::Encode(park);
    ASSERT_TRUE(AdvanceUntil(Playing, 20, 1));
    Do("import-save " + code);
    ASSERT_TRUE(AdvanceUntil(Playing, 20, 1));
    Do("advance 2");
    Tap("NavigationButton");
    ASSERT_TRUE(Tap("Navigation/China"));
    Do("advance 3");
    ASSERT_TRUE(Tap("ChinaContruction/OpenSign/OpenButton"));
    Do("advance 1.5");  // the ad loads and shows
    ASSERT_TRUE(engine::AdNetwork::Get().CurrentPresentation().has_value()) << "no ad on the screen";
    Do("import-save " + code);
    Do("advance 60");  // the ad plays to its end and closes
    ASSERT_TRUE(AdvanceUntil(Playing, 20, 1));
    EXPECT_FALSE(State()["areas"][1]["isUnlocked"].get<bool>());
    EXPECT_EQ(State()["level"], 44);
}

}  // namespace
