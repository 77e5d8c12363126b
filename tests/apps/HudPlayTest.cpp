#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ScriptRunner.h"
#include "SimSession.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/TemporaryFolder.h"
#include "game/hud/LuckyWheel.h"
#include "game/hud/UIManager.h"

namespace {

using nlohmann::ordered_json;

// The whole game headless, driven through the script commands as a player's fingers would.
class HudPlay : public testing::Test {
protected:
    void Open() {
        sim::SessionOptions options;
        options.dataDir = folder_->Path();
        options.seed = 5;
        options.fast = true;
        session_ = std::make_unique<sim::SimSession>(options);
        runner_ = std::make_unique<sim::ScriptRunner>(*session_);
    }
    // A new game in a fresh folder.
    void NewGame() {
        runner_.reset();
        session_.reset();
        folder_ = std::make_unique<engine::TemporaryFolder>();
        Open();
    }
    ordered_json Run(const std::string& line) {
        bool quit = false;
        return runner_->Execute(line, quit);
    }
    ordered_json Do(const std::string& line) {
        ordered_json answer = Run(line);
        EXPECT_TRUE(answer.value("ok", false)) << line << ": " << answer.dump();
        return answer;
    }
    ordered_json State() { return Do("state")["state"]; }
    bool AdvanceUntil(const std::function<bool()>& done, double limit, double step = 0.5) {
        for (double waited = 0.0; waited <= limit; waited += step) {
            if (done()) return true;
            Do("advance " + std::to_string(step));
        }
        return done();
    }
    bool Playing() {
        const ordered_json s = State();
        return !s["loading"].get<bool>() && s.contains("gate") && game::UIManager::Instance &&
               engine::Time::timeScale() > 0;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) session_->Frame();
    }

    std::unique_ptr<engine::TemporaryFolder> folder_ = std::make_unique<engine::TemporaryFolder>();
    std::unique_ptr<sim::SimSession> session_;
    std::unique_ptr<sim::ScriptRunner> runner_;
};

// A boost won on the wheel is kept, once, however soon the player leaves after the wheel stops.
TEST_F(HudPlay, LeavingDuringThePrizeAnimationKeepsTheBoostOnce) {
    struct Case {
        int segment;
        const char* key;
        int frame;  // of the 1.2 s prize animation (36 frames)
    };
    const Case cases[] = {{1, "KEY_MONEY_BOOST_TIMER", 0},  {1, "KEY_MONEY_BOOST_TIMER", 1},
                          {1, "KEY_MONEY_BOOST_TIMER", 18}, {1, "KEY_MONEY_BOOST_TIMER", 35},
                          {1, "KEY_MONEY_BOOST_TIMER", 36}, {4, "KEY_SPEED_BOOST_TIMER", 0},
                          {4, "KEY_SPEED_BOOST_TIMER", 35}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "segment " << c.segment << " frame " << c.frame);
        NewGame();
        ASSERT_TRUE(AdvanceUntil([&] { return Playing(); }, 30));
        auto* wheel = engine::SceneManager::FindObjectOfType<game::LuckyWheel>(true);
        ASSERT_NE(wheel, nullptr);
        wheel->cheatIdx = c.segment;
        ASSERT_TRUE(Do("tap LuckyWheelButton")["tapped"].get<bool>());
        Do("advance 0.5");
        ASSERT_TRUE(Do("tap SpinButton")["tapped"].get<bool>());
        ASSERT_TRUE(AdvanceUntil([&] { return wheel->skgp && wheel->skgp->enabled(); }, 30, 1.0 / 30.0));
        Frames(c.frame);
        Do("restart");
        const float stored = engine::Preferences::GetFloat(c.key);
        EXPECT_GT(stored, 0.0f);
        EXPECT_LE(stored, 60.0f);  // one minute, not two
        EXPECT_GT(engine::Preferences::GetFloat("KEY_LUCKYWHEEL_BOOST_TIMER"), 0.0f);
    }
}

}  // namespace
