#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "apps/parkidle-sim/GameStateReport.h"
#include "ScriptPlayWorld.h"
#include "apps/parkidle-sim/ScriptRunner.h"
#include "apps/parkidle-sim/SimSession.h"
#include "engine/platform/TemporaryFolder.h"
#include "engine/render/VirtualCamera.h"
#include "game/camera/CameraSystem.h"
#include "game/data/StGateUpgradeCostTable.h"
#include "game/economy/GoldManager.h"
#include "game/economy/IdleNumber.h"
#include "game/progression/AreaManager.h"
#include "game/progression/GateManager.h"
#include "game/hud/UIManager.h"
#include "game/hud/WelcomeBack.h"
#include "game/persistence/FileDataHandler.h"
#include "game/persistence/GameData.h"
#include "game/scenes/CoreLayout.h"

namespace {

using nlohmann::ordered_json;

// A headless game driven line by line through the script commands, as a test script would.
class ScriptPlay : public sim::test::ScriptPlayWorld {};

double PriceOfVehicleFrequencyLevel(int level) {
    const game::StGateUpgradeCost* row = game::StGateUpgradeCostTable::getStGateUpgradeCostByID(level);
    return row ? game::IdleNumber(row->CostTransportFreq_Value, row->CostTransportFreq_Exp).getValue() : 0.0;
}

bool Playing(const ordered_json& s) { return !s["loading"].get<bool>() && s.contains("gate"); }

TEST_F(ScriptPlay, APinchZoomsByItsOwnSpreadNotToTheLimit) {
    Do("advance 8");
    ASSERT_NE(game::CameraSystem::Instance, nullptr);
    const engine::LensSettings& lens = game::CameraSystem::Instance->cvCam->lens;
    const float before = lens.fieldOfView;
    Do("pinch 100");  // 100 pixels apart: two degrees closer, eased while the fingers are down
    const float after = lens.fieldOfView;
    EXPECT_LT(after, before);
    EXPECT_GT(after, before - 2.5f) << "the first pinch must not snap to the closest zoom";
    EXPECT_GT(after, game::CameraSystem::Instance->fovMin + 1.0f);
}

TEST_F(ScriptPlay, NewGameEarnsBuysItsFirstUpgradeAndLevelsUp) {
    ASSERT_TRUE(AdvanceUntil([](const ordered_json& s) { return !s["loading"].get<bool>() && s.contains("gate"); }, 20));
    const double price = PriceOfVehicleFrequencyLevel(2);
    ASSERT_GT(price, 0.0);
    // Gold comes in from guests served; a tap before there is enough does nothing.
    ordered_json early = Do("tap GateButtonGroup/Main1Upgrade");
    EXPECT_FALSE(early["tapped"].get<bool>());
    EXPECT_EQ(State()["gate"]["transportSpeedLvl"], 1);
    ASSERT_TRUE(AdvanceUntil([&](const ordered_json& s) { return s["gold"].get<double>() > price; }, 600, 5));
    const double gold = State()["gold"].get<double>();
    // The widget list names the button as a tap finds it.
    bool listed = false;
    const ordered_json widgets = Do("widgets")["widgets"];
    for (const auto& widget : widgets)
        listed |= widget["tap"] == "GateButtonGroup/Main1Upgrade" && widget["interactable"].get<bool>();
    EXPECT_TRUE(listed);
    ordered_json tap = Do("tap GateButtonGroup/Main1Upgrade");
    EXPECT_TRUE(tap["found"].get<bool>());
    EXPECT_TRUE(tap["tapped"].get<bool>());
    const ordered_json after = State();
    EXPECT_EQ(after["gate"]["transportSpeedLvl"], 2);
    EXPECT_LE(after["gold"].get<double>(), gold - price + 500.0);  // paid (a sale or two may land meanwhile)
    // Every sale brings experience; the level-up button shows once the bar is full.
    ASSERT_TRUE(AdvanceUntil([](const ordered_json& s) { return s["canLevelUp"].get<bool>(); }, 600, 5));
    EXPECT_EQ(State()["level"], 1);
    EXPECT_TRUE(Do("tap LevelUpButton")["tapped"].get<bool>());
    EXPECT_EQ(State()["level"], 2);
}

// An hour away pays the offline earnings through the welcome-back popup: as they are, or
// three times over after an advertisement.
TEST_F(ScriptPlay, AnHourAwayPaysTheWelcomeBackAndTheTripleAd) {
    struct Case {
        const char* button;
        double factor;
    };
    for (const Case c : {Case{"WelcomeBackClaimButton", 1.0}, Case{"WelcomeBackAdsButton", 3.0}}) {
        SCOPED_TRACE(c.button);
        session_.reset();
        engine::TemporaryFolder folder;
        sim::SessionOptions options;
        options.dataDir = folder.Path();
        options.fast = true;
        session_ = std::make_unique<sim::SimSession>(options);
        runner_ = std::make_unique<sim::ScriptRunner>(*session_);
        ASSERT_TRUE(AdvanceUntil([](const ordered_json& s) { return Playing(s) && s["gateProfit"].get<double>() > 0; }, 30, 1));
        Do("advance 20");
        Do("restart +3600");
        // The popup shows once the park is up, and closes itself after a few seconds.
        ASSERT_TRUE(AdvanceUntil([](const ordered_json& s) { return HasPopup(s, "WelcomeBackPopup"); }, 20, 0.25));
        auto* welcome = game::UIManager::Instance ? game::UIManager::Instance->welcomeBackPanel : nullptr;
        ASSERT_NE(welcome, nullptr);
        const double offline = welcome->moneyReceive;
        EXPECT_GT(offline, 0.0);
        // The park is up before the first rewarded ad of the run has loaded; a player reads the
        // popup first.
        Do("advance 1");
        ASSERT_TRUE(HasPopup(State(), "WelcomeBackPopup"));
        const double before = State()["gold"].get<double>();
        ASSERT_TRUE(Do(std::string("tap ") + c.button)["tapped"].get<bool>());
        ASSERT_TRUE(AdvanceUntil([](const ordered_json& s) { return !HasPopup(s, "WelcomeBackPopup"); }, 60, 1));
        Do("advance 5");
        const double gained = State()["gold"].get<double>() - before;
        // Sales go on meanwhile, worth little next to an hour of income.
        EXPECT_GE(gained, c.factor * offline * 0.999);
        EXPECT_LT(gained, (c.factor + 0.5) * offline);
        session_.reset();
    }
}

// A player at level 19 with a full bar levels up to 20: the new-location notice takes the
// camera to China, whose construction site opens the area after an advertisement.
TEST_F(ScriptPlay, ChinaOpensThroughItsConstructionSiteAtLevel20) {
    game::GameData save;
    save.playerData.level = 19;
    save.playerData.exp = 1900.0f;  // the experience at which level 20 begins
    save.playerData.gold = 1.0e6;
    WriteSave(save);
    ASSERT_TRUE(AdvanceUntil(Playing, 20, 1));
    EXPECT_FALSE(State()["areas"][1]["isUnlocked"].get<bool>());
    // Before level 20 there is no site to press.
    EXPECT_FALSE(Do("tap ChinaContruction/OpenSign/OpenButton")["tapped"].get<bool>());
    ASSERT_TRUE(AdvanceUntil([](const ordered_json& s) { return s["canLevelUp"].get<bool>(); }, 20, 1));
    ASSERT_TRUE(Do("tap LevelUpButton")["tapped"].get<bool>());
    EXPECT_EQ(State()["level"], 20);
    ASSERT_TRUE(AdvanceUntil([](const ordered_json& s) { return HasPopup(s, "NewLocationNotice"); }, 10, 0.5));
    ASSERT_TRUE(Do("tap NewLocationNotice/Panel/Go")["tapped"].get<bool>());
    Do("advance 3");  // the camera glides to the site
    ASSERT_TRUE(Do("tap ChinaContruction/OpenSign/OpenButton")["tapped"].get<bool>());
    ASSERT_TRUE(AdvanceUntil([](const ordered_json& s) { return s["areas"][1]["isUnlocked"].get<bool>(); }, 60, 1));
    // Guests with tickets now walk on to China too, and are served there.
    const long long servedBefore = session_->park().counts().servedAtStall[1];
    Do("advance 90");
    EXPECT_GT(session_->park().counts().servedAtStall[1], servedBefore);
    // The area stays open in the save.
    Do("restart");
    ASSERT_TRUE(AdvanceUntil(Playing, 20, 1));
    EXPECT_TRUE(State()["areas"][1]["isUnlocked"].get<bool>());
}

TEST_F(ScriptPlay, SaveSurvivesARestart) {
    const double price = PriceOfVehicleFrequencyLevel(2);
    ASSERT_TRUE(AdvanceUntil([&](const ordered_json& s) { return s.value("gold", 0.0) > price && !s["loading"].get<bool>(); },
                             600, 5));
    ASSERT_TRUE(Do("tap GateButtonGroup/Main1Upgrade")["tapped"].get<bool>());
    const ordered_json before = State();
    Do("restart");
    ASSERT_TRUE(AdvanceUntil([](const ordered_json& s) { return !s["loading"].get<bool>() && s.contains("gate"); }, 20, 1));
    const ordered_json after = State();
    EXPECT_EQ(after["gate"], before["gate"]);
    EXPECT_EQ(after["areas"][0]["foodPriceLvl"], before["areas"][0]["foodPriceLvl"]);
    EXPECT_EQ(after["level"], before["level"]);
    // Written through at every change: nothing earned before the restart is lost.
    EXPECT_GE(after["gold"].get<double>(), before["gold"].get<double>());
}

// The lines as a tool sees them: every booth's and stall's places and the guests holding one.
TEST_F(ScriptPlay, StateShowsEveryLineWithItsPlacesAndGuests) {
    game::GameData save;
    save.gateData.boothLineLvl = 8;  // booth 0 with its full line, booth 1 with the row's
    WriteSave(save);
    ASSERT_TRUE(AdvanceUntil([](const ordered_json& s) { return !s["loading"].get<bool>() && s.contains("gate"); }, 20, 1));
    Do("advance 20");
    const ordered_json queues = State()["queues"];
    ASSERT_EQ(queues.size(), 6u) << queues.dump();
    const std::string names[] = {"Booth0", "Booth1", "Booth2", "Japan", "China", "Mexico"};
    const int capacity[] = {17, 5, 0, 5, 5, 5};  // the third booth is not built yet
    const bool open[] = {true, true, false, true, false, false};
    for (std::size_t i = 0; i < queues.size(); ++i) {
        EXPECT_EQ(queues[i]["name"], names[i]);
        EXPECT_EQ(queues[i]["capacity"], capacity[i]) << names[i];
        EXPECT_EQ(queues[i]["open"], open[i]) << names[i];
        EXPECT_LE(queues[i]["count"].get<int>(), capacity[i]) << names[i];
    }
    EXPECT_GT(queues[0]["count"].get<int>(), 0) << "the pre-filled first booth";
}

}  // namespace
