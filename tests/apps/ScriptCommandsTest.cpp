/*
 * Drives a whole game session through text commands and checks both the JSON answers and the state
 * the game and engine singletons hold afterwards. Each test gets its own data folder, session and
 * runner, and first plays until the park is running and a rewarded ad is loaded. Game time moves
 * through "advance" lines, so a command whose effect takes time is followed by one before the
 * result is read.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "apps/parkidle-sim/ScriptRunner.h"
#include "apps/parkidle-sim/SimSession.h"
#include "engine/core/Log.h"
#include "engine/platform/DateTimeText.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/TemporaryFolder.h"
#include "engine/store/PhoneStore.h"
#include "game/hud/UIManager.h"
#include "game/persistence/DataPersistenceManager.h"
#include "game/services/AdsService.h"

namespace {

using nlohmann::ordered_json;

// The script's commands against the whole game: they act as a player's finger and a phone would.
class ScriptCommands : public testing::Test {
protected:
    ScriptCommands() {
        sim::SessionOptions options;
        options.dataDir = folder_.Path();
        options.seed = 9;
        options.fast = true;
        session_ = std::make_unique<sim::SimSession>(options);
        runner_ = std::make_unique<sim::ScriptRunner>(*session_);
    }
    // Returns refusals as they come, for tests that expect one.
    ordered_json Run(const std::string& line) {
        bool quit = false;
        return runner_->Execute(line, quit);
    }
    ordered_json Do(const std::string& line) {
        ordered_json answer = Run(line);
        EXPECT_TRUE(answer.value("ok", false)) << line << ": " << answer.dump();
        return answer;
    }
    // Looks before each step, so a condition that already holds costs no game time. With limit 10
    // and step 0.5 it looks at 0, 0.5, ... 10 and advances after each failed look, 10.5 seconds at
    // most.
    bool AdvanceUntil(const std::function<bool()>& done, double limit, double step = 0.5) {
        for (double waited = 0.0; waited <= limit; waited += step) {
            if (done()) return true;
            Do("advance " + std::to_string(step));
        }
        // The last step in the loop is followed by no look, so its result is read here.
        return done();
    }
    void Play() {
        ASSERT_TRUE(AdvanceUntil(
            [&] {
                const ordered_json s = Do("state")["state"];
                return !s["loading"].get<bool>() && s.contains("gate") && s["timeScale"].get<double>() > 0;
            },
            30));
        // The rewarded ad of the start-up has arrived.
        ASSERT_TRUE(AdvanceUntil([] { return game::AdsService::instance && game::AdsService::instance->rewardedAd; }, 10));
    }

    // Members are destroyed in reverse order: the runner goes before the session it refers to, and
    // the folder outlives both.
    engine::TemporaryFolder folder_;
    std::unique_ptr<sim::SimSession> session_;
    std::unique_ptr<sim::ScriptRunner> runner_;
};

TEST_F(ScriptCommands, TapPressesOnlyWhatAFingerCouldPress) {
    Play();
    struct Case {
        const char* setUp;  // a line run first, or empty
        const char* tap;
        const char* error;  // empty: the tap lands
    };
    // The order matters, as all cases share one session: the second opens the shop and the third
    // closes it again.
    const Case cases[] = {
        {"", "Navigation/China", "not on screen: Navigation/China"},  // a closed zone's tab waits off screen
        {"tap ShopButton", "X2MoneyAdsButton", "covered by "},       // the open shop lies over the HUD
        {"tap ShopCloseButton", "X2MoneyAdsButton", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tap);
        if (*c.setUp) Do(c.setUp);
        Do("advance 1");
        const ordered_json answer = Run(std::string("tap ") + c.tap);
        if (*c.error) {
            EXPECT_FALSE(answer["ok"].get<bool>());
            // Searching from position 0 makes this a test of the beginning, so "covered by "
            // accepts whichever widget is named after it.
            EXPECT_EQ(answer.value("error", "").rfind(c.error, 0), 0u) << answer.dump();
        } else {
            EXPECT_TRUE(answer["ok"].get<bool>()) << answer.dump();
            EXPECT_TRUE(answer["tapped"].get<bool>());
        }
    }
    // The ad just asked for covers every widget.
    EXPECT_EQ(Run("tap ShopButton").value("error", ""), "covered by the advertisement");
}

TEST_F(ScriptCommands, AdsFillOffLeavesNoAdToShow) {
    Play();
    Do("ads fill off");
    // Turning the fill off also drops the ad that was already loaded, with no advance in between.
    EXPECT_EQ(game::AdsService::instance->rewardedAd, nullptr);
    engine::LogCapture log;
    ASSERT_TRUE(Do("tap X2MoneyAdsButton")["tapped"].get<bool>());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Can not Load Ads For x2 Money Reward"));
    Do("advance 8");
    EXPECT_FALSE(game::UIManager::Instance->isX2);
}

TEST_F(ScriptCommands, PauseStopsTheFramesUntilResumeAndCallsTheHooks) {
    Play();
    const long long frames = session_->frames();
    Do("pause");
    // The game heard it go to the background: it stored the time the player left.
    const std::string left = engine::DateTimeText::Format(session_->clock().Now());
    EXPECT_EQ(engine::Preferences::GetString(game::DataPersistenceManager::DATE_TIME_KEY), left);
    Do("advance 5");
    EXPECT_EQ(session_->frames(), frames);
    EXPECT_FALSE(Run("tap ShopButton")["ok"].get<bool>());
    Do("resume");
    // Neither the paused advance nor the resume rewrites the stored leaving time.
    EXPECT_EQ(engine::Preferences::GetString(game::DataPersistenceManager::DATE_TIME_KEY), left);
    Do("advance 1");
    // One second of play is 30 frames; the five seconds asked for during the pause are not made
    // up.
    EXPECT_EQ(session_->frames(), frames + 30);
}

TEST_F(ScriptCommands, StoreAnswerAnswersTheDialogAlreadyOpen) {
    Play();
    ASSERT_TRUE(AdvanceUntil([] { return engine::PhoneStore::Get().initialized(); }, 10));
    Do("advance 2");  // the shop gets its prices
    Do("tap ShopButton");
    Do("advance 1");
    ASSERT_TRUE(Do("tap ShopItem2Buy")["tapped"].get<bool>());
    Do("advance 2");
    ASSERT_TRUE(engine::PhoneStore::Get().CurrentDialog().has_value());  // waits for the player
    // Read while the dialog is still open, so the gain checked below comes after the answer.
    const double gems = Do("state")["state"]["gem"].get<double>();
    Do("store answer confirm");
    EXPECT_FALSE(engine::PhoneStore::Get().CurrentDialog().has_value());
    Do("advance 2");
    EXPECT_GT(Do("state")["state"]["gem"].get<double>(), gems);
}

TEST_F(ScriptCommands, WidgetsListTheRewardCoinsOverTheStalls) {
    Play();
    int coins = 0;
    const ordered_json widgets = Do("widgets")["widgets"];
    for (const auto& widget : widgets)
        if (widget["name"] == "Coin") ++coins;
    EXPECT_GT(coins, 0);
}

}  // namespace
