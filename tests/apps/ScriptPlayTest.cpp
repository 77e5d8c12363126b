#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ScriptRunner.h"
#include "SimSession.h"
#include "engine/platform/TemporaryFolder.h"
#include "game/data/StGateUpgradeCostTable.h"
#include "game/economy/IdleNumber.h"

namespace {

using nlohmann::ordered_json;

// A headless game driven line by line through the script commands, as a test script would.
class ScriptPlay : public testing::Test {
protected:
    void SetUp() override { Open(); }

    void Open() {
        sim::SessionOptions options;
        options.dataDir = folder_.Path();
        options.seed = 3;
        options.fast = true;
        session_ = std::make_unique<sim::SimSession>(options);
        runner_ = std::make_unique<sim::ScriptRunner>(*session_);
    }

    ordered_json Do(const std::string& line) {
        bool quit = false;
        ordered_json answer = runner_->Execute(line, quit);
        EXPECT_TRUE(answer.value("ok", false)) << line << ": " << answer.dump();
        return answer;
    }
    ordered_json State() { return Do("state")["state"]; }

    // Advances in steps of `step` seconds until `done` holds for the state, at most `limit` seconds.
    bool AdvanceUntil(const std::function<bool(const ordered_json&)>& done, double limit, double step = 2.0) {
        for (double waited = 0.0; waited <= limit; waited += step) {
            if (done(State())) return true;
            Do("advance " + std::to_string(step));
        }
        return false;
    }

    engine::TemporaryFolder folder_;
    std::unique_ptr<sim::SimSession> session_;
    std::unique_ptr<sim::ScriptRunner> runner_;
};

double PriceOfVehicleFrequencyLevel(int level) {
    const game::StGateUpgradeCost* row = game::StGateUpgradeCostTable::getStGateUpgradeCostByID(level);
    return row ? game::IdleNumber(row->CostTransportFreq_Value, row->CostTransportFreq_Exp).getValue() : 0.0;
}

TEST_F(ScriptPlay, NewGameEarnsAndBuysItsFirstUpgrade) {
    ASSERT_TRUE(AdvanceUntil([](const ordered_json& s) { return !s["loading"].get<bool>() && s.contains("gate"); }, 20));
    const double price = PriceOfVehicleFrequencyLevel(2);
    ASSERT_GT(price, 0.0);
    // Gold comes in from guests served; a tap before there is enough does nothing.
    ordered_json early = Do("tap GateButtonGroup/Main1Upgrade");
    EXPECT_FALSE(early["tapped"].get<bool>());
    EXPECT_EQ(State()["gate"]["transportSpeedLvl"], 1);
    ASSERT_TRUE(AdvanceUntil([&](const ordered_json& s) { return s["gold"].get<double>() > price; }, 600, 5));
    const double gold = State()["gold"].get<double>();
    ordered_json tap = Do("tap GateButtonGroup/Main1Upgrade");
    EXPECT_TRUE(tap["found"].get<bool>());
    EXPECT_TRUE(tap["tapped"].get<bool>());
    const ordered_json after = State();
    EXPECT_EQ(after["gate"]["transportSpeedLvl"], 2);
    EXPECT_LE(after["gold"].get<double>(), gold - price + 500.0);  // paid (a sale or two may land meanwhile)
    EXPECT_GT(after["exp"].get<double>() + after["level"].get<double>(), 1.0);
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

}  // namespace
