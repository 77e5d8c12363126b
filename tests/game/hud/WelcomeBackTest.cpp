/*
 * Checks the welcome-back popup from the amount it is opened with to the gold it pays. Each test
 * builds the popup with MakePopup, opens it through hud->EnableWelComeBack, then looks at its
 * texts, presses a button or lets time run, and compares the wallet or the open state. Tests that
 * need audio or ads make them before the popup opens.
 */
#include <gtest/gtest.h>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Log.h"
#include "game/hud/WelcomeBack.h"
#include "HudTestWorld.h"

namespace game::test {
namespace {

class WelcomeBackTest : public HudTestWorld {
protected:
    // Zero turns auto-off off. MakeHud comes first since the tests open the popup through hud.
    WelcomeBack& MakePopup(float autoOffAfter = 5) {
        MakeHud();
        popup = &MakeWelcomeBack(autoOffAfter);
        coins = welcomeCoins;
        return *popup;
    }
    bool Open() const { return popup->parent->activeSelf(); }
    double Gold() const { return wallet->currentGold.getValue(); }

    WelcomeBack* popup = nullptr;
    engine::SkeletonGraphic* coins = nullptr;
};

TEST_F(WelcomeBackTest, ShowsTheAmountAndThreeTimesItOnTheAdOption) {
    MakePopup();
    hud->EnableWelComeBack(1500);
    EXPECT_TRUE(Open());
    EXPECT_EQ(popup->moneyContent->text, "1.5K");
    EXPECT_EQ(popup->adsMoneyContent->text, "4.5K");
    EXPECT_EQ(popup->autoOffDisplay->text, "Auto Off After 5 Seconds");
}

TEST_F(WelcomeBackTest, PlainClaimPaysOnceClosesAndLocksTheAdOption) {
    MakePopup();
    MakeAudio();
    hud->EnableWelComeBack(1500);
    popup->claimBtn->Press();
    EXPECT_DOUBLE_EQ(Gold(), 1500);
    EXPECT_FALSE(Open());
    EXPECT_FALSE(popup->adsBtn->interactable);
    // The coin burst plays out after the popup closed, then rests.
    EXPECT_TRUE(coins->enabled());
    RunSeconds(1.2);
    EXPECT_FALSE(coins->enabled());
    EXPECT_EQ(SoundsStarted("cashMoneyIdle"), 1);
}

TEST_F(WelcomeBackTest, AdvertisementPaysExactlyThreeTimes) {
    MakePopup(0);  // no auto-off while the ad plays
    MakeAds();
    hud->EnableWelComeBack(1234.5);
    popup->adsBtn->Press();
    // Claim is locked while the ad plays, so the plain amount cannot be paid on top of the triple
    // one.
    EXPECT_FALSE(popup->claimBtn->interactable);
    ASSERT_TRUE(RunUntil([&] { return Gold() > 0; }));
    EXPECT_DOUBLE_EQ(Gold(), 1234.5 * 3);
    EXPECT_FALSE(Open());
}

TEST_F(WelcomeBackTest, FailedAdvertisementLeavesThePopupOpenAndUsable) {
    MakePopup();
    MakeAds(false);
    hud->EnableWelComeBack(800);
    engine::LogCapture log;
    popup->adsBtn->Press();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Can not Load Ads For x3 Comback Money"));
    EXPECT_TRUE(Open());
    EXPECT_TRUE(popup->claimBtn->interactable);
    EXPECT_TRUE(popup->adsBtn->interactable);
    EXPECT_DOUBLE_EQ(Gold(), 0);
    // 5 - 2.1 = 2.9 s are left, and the display rounds up to 3.
    RunSeconds(2.1);
    EXPECT_EQ(popup->autoOffDisplay->text, "Auto Off After 3 Seconds");  // the countdown went on
}

TEST_F(WelcomeBackTest, ClosesItselfUnpaidAfterFiveSecondsOfGameTime) {
    MakePopup();
    hud->EnableWelComeBack(500);
    // 0.5 s is left and shown as 1; 0.6 s more makes 5.1 s, past the limit.
    RunSeconds(4.5);
    EXPECT_TRUE(Open());
    EXPECT_EQ(popup->autoOffDisplay->text, "Auto Off After 1 Seconds");
    RunSeconds(0.6);
    EXPECT_FALSE(Open());
    EXPECT_DOUBLE_EQ(Gold(), 0);
}

TEST_F(WelcomeBackTest, AutoOffRunsOnGameTime) {
    MakePopup();
    // At double speed 2.4 s are 4.8 s of game time, still under 5, and 0.2 s more makes 5.2.
    gameManager->increaseSpeed(2);
    hud->EnableWelComeBack(500);
    RunSeconds(2.4);
    EXPECT_TRUE(Open());
    RunSeconds(0.2);
    EXPECT_FALSE(Open());
}

TEST_F(WelcomeBackTest, WithoutAutoOffTheTextIsEmptyAndThePopupStays) {
    MakePopup(0);
    hud->EnableWelComeBack(500);
    EXPECT_EQ(popup->autoOffDisplay->text, "");
    // Ten seconds is twice the default delay, so a running countdown would have closed the popup.
    RunSeconds(10);
    EXPECT_TRUE(Open());
}

TEST_F(WelcomeBackTest, BannerShowsWhileOpen) {
    MakePopup();
    MakeAds();
    hud->EnableWelComeBack(500);
    EXPECT_NE(ads->bannerView, nullptr);
    popup->closeBtn->Press();
    EXPECT_EQ(ads->bannerView, nullptr);
}

}  // namespace
}  // namespace game::test
