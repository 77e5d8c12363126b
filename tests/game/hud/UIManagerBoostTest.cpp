/*
 * Exercises the timers of the HUD: the double-income boost, the speed boost and the lock of the
 * lucky wheel, together with the side column whose panels slide as boosts come and go. UpdateTimer
 * restores the timers from the preferences and SaveTimer writes them back, but it stores nothing
 * before UpdateTimer has run. A purchase during a running boost lengthens the same countdown. All
 * three timers count real seconds, yet the boosts stand still while the game is stopped and the
 * wheel lock does not. The pure functions for the countdown text and the column are checked with
 * tables.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Preferences.h"
#include "HudTestWorld.h"

namespace game::test {
namespace {

// Makes the HUD but does not call UpdateTimer, so that a test can store preferences first and
// choose when they are read.
class UIManagerBoostTest : public HudTestWorld {
protected:
    UIManagerBoostTest() { MakeHud(); }

    glm::vec2 MoneyPanel() const { return hud->moneyBoostPanel()->anchoredPosition(); }
    glm::vec2 SpeedPanel() const { return hud->speedBoostPanel()->anchoredPosition(); }
    glm::vec2 AdsButton() const { return hud->x2MoneyAdsButtonRect()->anchoredPosition(); }
};

TEST_F(UIManagerBoostTest, ExtendingARunningBoostAddsTimeWithoutASecondStart) {
    int started = 0, finished = 0;
    // The start and finish events are counted, because the time left alone could not show whether
    // the boost was started a second time.
    engine::ScopedConnection a = hud->OnX2Money.Subscribe([&] { ++started; });
    engine::ScopedConnection b = hud->OnFinishX2Money.Subscribe([&] { ++finished; });

    hud->OnClickX2Price(5);
    RunSeconds(180.5);  // 3 minutes used, 2 left
    EXPECT_NEAR(hud->remainingMoneyBoostCountdownTime, 120, 1);
    hud->OnClickX2Price(5);
    // The 119.5 seconds left plus 300 new ones make 419.5.
    EXPECT_NEAR(hud->remainingMoneyBoostCountdownTime, 420, 1);  // 7 minutes on the same countdown
    EXPECT_EQ(started, 1);

    // Longer than the time left, so the one shared countdown ends. A second countdown would raise
    // the finish event twice.
    RunSeconds(425);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(hud->isX2);
    // The last frame may carry the timer a little below zero, so the check allows that.
    EXPECT_LE(hud->remainingMoneyBoostCountdownTime, 0);
}

// Whole hours are dropped from the text: 65 minutes show as "05:00", and exactly one hour shows as
// "00:00".
TEST_F(UIManagerBoostTest, CountdownTextShowsOnlyMinutesAndSeconds) {
    struct Case {
        float seconds;
        const char* text;
    } cases[] = {{65 * 60, "05:00"}, {90, "01:30"}, {59, "00:59"}, {3600, "00:00"}, {0, "00:00"}};
    for (const Case& c : cases) EXPECT_EQ(UIManager::CountdownText(c.seconds), c.text) << c.seconds;

    hud->OnClickX2Price(65);
    EXPECT_EQ(hud->moneyBoostTimerTxt->text, "05:00");
    // Slightly more than a second, so that the text has moved on by one step.
    RunSeconds(1.05);
    EXPECT_EQ(hud->moneyBoostTimerTxt->text, "04:59");
}

TEST_F(UIManagerBoostTest, BoostsStandStillWhileTheGameIsStoppedButTheWheelLockRuns) {
    hud->OnClickX2Price(1);
    hud->OnBoostGameSpeed(1);
    EXPECT_EQ(engine::Time::timeScale(), 2.0f);  // the speed boost runs the game at double speed
    hud->TriggerLuckyWheelCD(180);

    engine::Time::SetTimeScale(0);
    // At a time scale of 0 both boosts keep their full 60 seconds, while the wheel lock goes from
    // 180 to about 160.
    RunSeconds(20.5);
    EXPECT_FLOAT_EQ(hud->remainingMoneyBoostCountdownTime, 60);
    EXPECT_FLOAT_EQ(hud->remainingSpeedBoostCountdownTime, 60);
    EXPECT_NEAR(hud->remainingLuckyWheelCDTime, 160, 1);

    // Returns to the scale the running speed boost had set.
    engine::Time::SetTimeScale(2);
    // These 10.5 real seconds are 21 seconds of game time. Both boosts must lose the smaller
    // amount and end near 50.
    RunSeconds(10.5);
    EXPECT_NEAR(hud->remainingMoneyBoostCountdownTime, 50, 1);  // real seconds, whatever the speed
    EXPECT_NEAR(hud->remainingSpeedBoostCountdownTime, 50, 1);
}

TEST_F(UIManagerBoostTest, SpeedBoostSetsAndRestoresTheGameSpeed) {
    hud->OnBoostGameSpeed(0.5f);
    EXPECT_TRUE(hud->isSpeedBoost);
    EXPECT_EQ(engine::Time::timeScale(), 2.0f);
    // Half a minute is 30 seconds, so the boost has just ended.
    RunSeconds(31);
    EXPECT_FALSE(hud->isSpeedBoost);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(UIManagerBoostTest, ClosedWithNinetySecondsLeftResumesAtNinetySeconds) {
    // Needed before the restart, because timers are not stored until the HUD has read them once.
    hud->UpdateTimer();
    hud->OnClickX2Price(2);
    RunSeconds(30.5);
    ASSERT_NEAR(hud->remainingMoneyBoostCountdownTime, 90, 0.5);
    // Copied out before Restart, since a new HUD takes the place of this one.
    const float left = hud->remainingMoneyBoostCountdownTime;

    Restart();  // an hour away changes nothing: time away is not counted
    MakeHud();
    // The stored value is intact after the new HUD is made, and it reaches the timer with the
    // UpdateTimer below.
    EXPECT_FLOAT_EQ(engine::Preferences::GetFloat("KEY_MONEY_BOOST_TIMER"), left);
    int started = 0;
    // Subscribed before UpdateTimer, because resuming a stored boost raises the start event during
    // that call.
    engine::ScopedConnection c = hud->OnX2Money.Subscribe([&] { ++started; });
    hud->UpdateTimer();
    EXPECT_FLOAT_EQ(hud->remainingMoneyBoostCountdownTime, left);
    EXPECT_TRUE(hud->isX2);
    EXPECT_EQ(started, 1);
}

TEST_F(UIManagerBoostTest, StoredTimersOutOfRangeAreCutToTheLongestTimer) {
    const float longest = UIManager::kLongestTimerSeconds;
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float stored, restored;
    };
    // Too large a value is cut to the longest timer, and infinity counts as too large. Minus
    // infinity and NaN become 0, and 600 is in range and stays. NaN needs its own case because
    // every ordering comparison with it is false.
    for (const Case& c : {Case{inf, longest}, Case{3 * longest, longest}, Case{-inf, 0},
                          Case{std::numeric_limits<float>::quiet_NaN(), 0}, Case{600, 600}}) {
        // Each case needs a new HUD, with the preferences written before UpdateTimer reads them.
        Restart();
        engine::Preferences::SetFloat("KEY_MONEY_BOOST_TIMER", c.stored);
        engine::Preferences::SetFloat("KEY_SPEED_BOOST_TIMER", c.stored);
        engine::Preferences::SetFloat("KEY_LUCKYWHEEL_BOOST_TIMER", c.stored);
        MakeHud();
        hud->UpdateTimer();
        EXPECT_FLOAT_EQ(hud->remainingMoneyBoostCountdownTime, c.restored) << c.stored;
        EXPECT_FLOAT_EQ(hud->remainingSpeedBoostCountdownTime, c.restored) << c.stored;
        EXPECT_FLOAT_EQ(hud->remainingLuckyWheelCDTime, c.restored) << c.stored;
    }
    // Grants stack up to the longest timer, not beyond.
    for (int i = 0; i < 60; ++i) hud->OnClickX2Price(30);
    // Sixty grants of 30 minutes come to 108000 seconds on top of the 600 from the last case, and
    // the total is cut to the limit.
    EXPECT_FLOAT_EQ(hud->remainingMoneyBoostCountdownTime, longest);
}

TEST_F(UIManagerBoostTest, SaveTimerWritesTheFourPreferences) {
    // Without this call SaveTimer would leave the preferences alone and the checks below would
    // fail.
    hud->UpdateTimer();
    hud->remainingMoneyBoostCountdownTime = 12;
    hud->remainingSpeedBoostCountdownTime = 34;
    hud->remainingLuckyWheelCDTime = 56;
    // The flag is stored as an integer, so true is read back as 1.
    hud->isAdsClick = true;
    hud->SaveTimer();
    EXPECT_FLOAT_EQ(engine::Preferences::GetFloat("KEY_MONEY_BOOST_TIMER"), 12);
    EXPECT_FLOAT_EQ(engine::Preferences::GetFloat("KEY_SPEED_BOOST_TIMER"), 34);
    EXPECT_FLOAT_EQ(engine::Preferences::GetFloat("KEY_LUCKYWHEEL_BOOST_TIMER"), 56);
    EXPECT_EQ(engine::Preferences::GetInt("KEY_ADS_CLICKED"), 1);
}

TEST_F(UIManagerBoostTest, PausingDuringLoadingKeepsTheStoredBoosts) {
    // Both values stand for an earlier run. The HUD has not read them yet, so a save from its own
    // fields would wipe them out.
    engine::Preferences::SetFloat("KEY_MONEY_BOOST_TIMER", 90);
    engine::Preferences::SetInt("KEY_ADS_CLICKED", 1);
    hud->SaveTimer();  // the game has not started: nothing of this run to store yet
    EXPECT_FLOAT_EQ(engine::Preferences::GetFloat("KEY_MONEY_BOOST_TIMER"), 90);
    EXPECT_EQ(engine::Preferences::GetInt("KEY_ADS_CLICKED"), 1);
}

TEST_F(UIManagerBoostTest, StoredAdsFlagWithoutMoneyTimeIsClearedAndTheColumnPlacedAtOnce) {
    engine::Preferences::SetInt("KEY_ADS_CLICKED", 1);
    // Moves the button off its plane and keeps x and y, so that the check for z at 0 below has
    // something to correct.
    hud->x2MoneyAdsBtn->transform().localPosition = glm::vec3(glm::vec2(hud->x2MoneyAdsBtn->transform().localPosition.get()), 5.0f);
    // A wrong starting place, so the button has to be moved to pass.
    hud->x2MoneyAdsButtonRect()->SetAnchoredPosition({-175, -300});
    hud->UpdateTimer();
    EXPECT_FALSE(hud->isAdsClick);
    // No frame has run since UpdateTimer, so the column must be set directly and not slid into
    // place.
    EXPECT_EQ(AdsButton(), glm::vec2(175, -400));
    EXPECT_EQ(hud->x2MoneyAdsBtn->transform().localPosition->z, 0);
    EXPECT_EQ(MoneyPanel(), glm::vec2(-110, -500));
    EXPECT_EQ(SpeedPanel(), glm::vec2(-110, -590));
    // With no wheel lock stored, the marker is at its full size.
    EXPECT_EQ(hud->luckyWheelNoticeIcon->transform().localScale, glm::vec3(1));
}

TEST_F(UIManagerBoostTest, StoredWheelLockHidesTheMarkerAtOnceAndShowsItAgainAtTheEnd) {
    engine::Preferences::SetFloat("KEY_LUCKYWHEEL_BOOST_TIMER", 3);
    hud->UpdateTimer();
    // The marker is hidden through its scale and not by switching its object off, so the scale is
    // what has to be checked.
    EXPECT_EQ(hud->luckyWheelNoticeIcon->transform().localScale, glm::vec3(0));
    EXPECT_TRUE(hud->luckyWheelTimerTxt->gameObject().activeSelf());
    EXPECT_EQ(hud->luckyWheelTimerTxt->text, "00:03");
    RunSeconds(3.5);
    EXPECT_FALSE(hud->luckyWheelTimerTxt->gameObject().activeSelf());
    EXPECT_EQ(hud->luckyWheelNoticeIcon->transform().localScale, glm::vec3(1));
}

// Needs no HUD, since the layout depends on the three flags alone. A panel is out at x -110 and in
// at 110. With both boosts running, the speed panel sits 90 below the money panel. The button
// leaves its place at 175 only when the income boost runs and came from an ad, and the money panel
// then moves up from -500 to the button's -400.
TEST(UIManagerBoostColumn, PositionsFollowTheBoostsAndTheAdsFlag) {
    struct Case {
        bool money, speed, ads;
        glm::vec2 button, moneyPanel, speedPanel;
    } cases[] = {
        {false, false, false, {175, -400}, {-110, -500}, {-110, -590}},
        {true, false, false, {175, -400}, {110, -500}, {-110, -590}},
        {false, true, false, {175, -400}, {-110, -500}, {110, -500}},
        {true, true, false, {175, -400}, {110, -500}, {110, -590}},  // both from the shop
        {true, false, true, {-175, -400}, {110, -400}, {-110, -590}},
        {true, true, true, {-175, -400}, {110, -400}, {110, -490}},  // ad income with a speed boost
        {false, true, true, {175, -400}, {-110, -500}, {110, -400}},
        {false, false, true, {175, -400}, {-110, -500}, {-110, -590}},
    };
    for (const Case& c : cases) {
        const UIManager::BoostColumn column = UIManager::BoostColumnFor(c.money, c.speed, c.ads);
        SCOPED_TRACE(::testing::Message() << "money " << c.money << " speed " << c.speed << " ads " << c.ads);
        EXPECT_EQ(column.adsButton, c.button);
        EXPECT_EQ(column.moneyPanel, c.moneyPanel);
        EXPECT_EQ(column.speedPanel, c.speedPanel);
    }
}

TEST_F(UIManagerBoostTest, PanelMovesItsYBeforeItsX) {
    hud->UpdateTimer();
    // Starts the panel 200 above its row, so that the move has a vertical part to watch.
    hud->moneyBoostPanel()->SetAnchoredPosition({-110, -300});
    hud->OnClickX2Price(1);
    // One step of 0.1 seconds stops inside the vertical move, before the sideways move begins.
    engine->Step(0.1);
    const glm::vec2 midway = MoneyPanel();
    EXPECT_EQ(midway.x, -110);  // still out while it lines up
    EXPECT_LT(midway.y, -300);
    EXPECT_GT(midway.y, -500);
    // After 0.4 seconds in all, both parts of the move are done.
    RunSeconds(0.3);
    EXPECT_EQ(MoneyPanel(), glm::vec2(110, -500));
}

// Unlike the fixture above, this one reads the timers at once, so the ad tests begin with the
// column in place.
class UIManagerAdsTest : public HudTestWorld {
protected:
    UIManagerAdsTest() {
        MakeHud();
        hud->UpdateTimer();
    }
};

TEST_F(UIManagerAdsTest, AdRewardGivesOneMinuteAndTheMoneyPanelTakesTheButtonsSlot) {
    MakeAds();
    hud->onClickAdsMoneyX2();
    // The boost starts with the ad's reward, which comes some frames after the tap.
    ASSERT_TRUE(RunUntil([&] { return hud->isX2; }));
    EXPECT_TRUE(hud->isAdsClick);
    EXPECT_NEAR(hud->remainingMoneyBoostCountdownTime, 60, 1);
    // Gives the button and the panel time to finish sliding before their places are read.
    RunSeconds(0.5);
    EXPECT_EQ(hud->x2MoneyAdsButtonRect()->anchoredPosition(), glm::vec2(-175, -400));
    EXPECT_EQ(hud->moneyBoostPanel()->anchoredPosition(), glm::vec2(110, -400));

    // A boost bought meanwhile joins the column below the ad's slot.
    hud->OnBoostGameSpeed(1);
    RunSeconds(0.5);
    EXPECT_EQ(hud->speedBoostPanel()->anchoredPosition(), glm::vec2(110, -490));

    // The end of the income boost gives the button its slot back and clears the flag.
    RunSeconds(61);
    // The 61 seconds outlast both boosts, so the speed panel checked below is back out as well.
    EXPECT_FALSE(hud->isX2);
    EXPECT_FALSE(hud->isAdsClick);
    EXPECT_EQ(hud->x2MoneyAdsButtonRect()->anchoredPosition(), glm::vec2(175, -400));
    EXPECT_EQ(hud->speedBoostPanel()->anchoredPosition(), glm::vec2(-110, -590));
}

TEST_F(UIManagerAdsTest, ButtonIgnoresTapsWhileSlidingOrWhileItsBoostRuns) {
    MakeAds();
    // Counted after the ads are set up, so requests made during the setup do not matter. An equal
    // count at the end shows that neither tap asked for another ad.
    const std::size_t before = engine::AdNetwork::Current()->requests().size();
    // Half a unit short of its resting place counts as still sliding.
    hud->x2MoneyAdsButtonRect()->SetAnchoredPosition({174.5f, -400});
    hud->onClickAdsMoneyX2();
    // Back at rest, so that this time the flag alone has to stop the tap.
    hud->x2MoneyAdsButtonRect()->SetAnchoredPosition({175, -400});
    hud->isAdsClick = true;
    hud->onClickAdsMoneyX2();
    RunSeconds(1);
    EXPECT_FALSE(hud->isX2);
    EXPECT_EQ(engine::AdNetwork::Current()->requests().size(), before);
}

TEST_F(UIManagerAdsTest, NoAdGrantsNothingAndLogsTheWarning) {
    MakeAds(false);
    engine::LogCapture log;
    hud->onClickAdsMoneyX2();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Can not Load Ads For x2 Money Reward"));
    // Lets time pass, so that a late grant would still be noticed.
    RunSeconds(1);
    EXPECT_FALSE(hud->isX2);
    EXPECT_FALSE(hud->isAdsClick);
}

TEST_F(UIManagerBoostTest, DisablingStopsTheCountdownsForGood) {
    hud->OnClickX2Price(1);
    hud->SetEnabled(false);
    RunSeconds(2);
    // The exact 60 shows that not even one frame was counted.
    EXPECT_FLOAT_EQ(hud->remainingMoneyBoostCountdownTime, 60);
    // Enabling the HUD again does not start the countdowns, and the time left stays as it was.
    hud->SetEnabled(true);
    RunSeconds(3);
    EXPECT_FLOAT_EQ(hud->remainingMoneyBoostCountdownTime, 60);
}

}  // namespace
}  // namespace game::test
