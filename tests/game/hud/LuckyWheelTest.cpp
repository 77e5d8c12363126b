/*
 * Exercises the lucky wheel: its weighted draw, the spin behind a rewarded ad, the prizes and the
 * lock that follows. A press on the spin button shows the ad, its reward grants the prize, and
 * after the ad closes the wheel turns, the prize animation plays and the lock counts down. The
 * wheel takes its random numbers from a generator the test supplies, and cheatIdx can force a
 * segment instead. The remaining lock time lives in the HUD, so the popup can be closed and
 * reopened while it runs.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/hud/LuckyWheel.h"
#include "HudTestWorld.h"

namespace game::test {
namespace {

// Builds the popup by hand, with its buttons wired to the wheel in place of the scene. The wheel
// borrows the fixture's generator, and the fixed seed makes each run draw the same numbers.
class LuckyWheelTest : public HudTestWorld {
protected:
    // Holds the button subscriptions for the life of the fixture. A scoped connection that is
    // dropped ends its subscription, and the buttons would then do nothing.
    std::vector<engine::ScopedConnection> kept;
    LuckyWheelTest() {
        MakeHud();
        hud->UpdateTimer();
        root = &GameObject::Create("LuckyWheelPopup");
        root->SetActive(false);
        wheel = &root->AddComponent<LuckyWheel>();
        wheel->random = &generator;
        wheel->animationCurves.push_back(engine::AnimationCurve::EaseInOut(0, 0, 1, 1));
        wheel->panel = &GameObject::Create("Window", root);
        wheel->wheel = &GameObject::Create("Wheel", wheel->panel);
        wheel->countDownDisplay = &engine::DefaultControls::CreateText("CountDown", wheel->panel, "");
        wheel->spinBtn = &engine::DefaultControls::CreateButton("Spin", wheel->panel, "SPIN");
        kept.push_back(wheel->spinBtn->onClick.Subscribe([this] { wheel->onClickSpin(); }));
        wheel->closeBtn = &engine::DefaultControls::CreateButton("Close", wheel->panel, "X");
        kept.push_back(wheel->closeBtn->onClick.Subscribe([this] { root->SetActive(false); }));
        prize = &GameObject::Create("Prize", wheel->panel)
                     .AddComponent<engine::SkeletonGraphic>(std::vector<engine::SkeletonAnimation>{
                         {"money", 1}, {"clock", 1}, {"diamond", 1}, {"rocket", 1}});
        // The tests read the enabled state of this graphic as the sign that a prize is being
        // shown, so it has to start disabled.
        prize->SetEnabled(false);
        wheel->skgp = prize;
    }

    // Opens the popup and runs one frame, so that what the wheel sets up on opening is in place
    // when the test goes on.
    void OpenWheel() {
        root->SetActive(true);
        engine->Step(kFrame);
    }

    // Spins with the ad watched; returns once the prize is shown and the player closed the popup
    // (it waits for its close button).
    void SpinToTheEnd() {
        // An ASSERT that fails in this helper ends the helper and not the test that called it.
        wheel->spinBtn->Press();
        // The ad comes between the press and the spin. Without this wait the next condition would
        // already be true, since nothing spins yet and no prize is shown.
        ASSERT_TRUE(RunUntil([&] { return wheel->isSpinning; }));
        ASSERT_TRUE(RunUntil([&] { return !wheel->isSpinning && !prize->enabled(); }, 20));
        // Another second shows that the popup does not close by itself.
        RunSeconds(1.0);
        ASSERT_TRUE(root->activeSelf());
        wheel->closeBtn->Press();
    }

    engine::RandomGenerator generator{7};
    GameObject* root = nullptr;
    LuckyWheel* wheel = nullptr;
    engine::SkeletonGraphic* prize = nullptr;
};

TEST_F(LuckyWheelTest, WeightsAddUpInSegmentOrderAndSegmentsSpanSixtyDegrees) {
    OpenWheel();
    // The map holds running totals and not single weights: six segments of 16 each end at 96. The
    // angle is 360 divided by 6.
    EXPECT_EQ(wheel->rewardDict, (std::map<int, float>{{0, 16}, {1, 32}, {2, 48}, {3, 64}, {4, 80}, {5, 96}}));
    EXPECT_EQ(wheel->anglePerItem, 60);
}

// A draw belongs to the first segment whose running total is strictly greater. So 15.9 is segment
// 0, while exactly 16 is already segment 1. From 96 on no total is greater, and the draw falls
// back to segment 0.
TEST_F(LuckyWheelTest, DrawLandsOnTheFirstSegmentAboveIt) {
    OpenWheel();
    struct Case {
        float v;
        int index;
    } cases[] = {{0, 0}, {15.9f, 0}, {16, 1}, {47.9f, 2}, {63, 3}, {95.9f, 5}, {96, 0}, {100, 0}};
    for (const Case& c : cases) EXPECT_EQ(wheel->IndexForDraw(c.v), c.index) << c.v;
}

TEST_F(LuckyWheelTest, ForcedSegmentOnlyWithinTheWheel) {
    OpenWheel();
    wheel->cheatIdx = 3;
    EXPECT_EQ(wheel->GetSpinResult(), 3);
    // The values just outside the valid range of 0 to 5, one on each side.
    for (int outside : {-1, 6}) {
        wheel->cheatIdx = outside;
        engine::LogCapture log;
        wheel->GetSpinResult();
        int rates = 0;
        // Searching backwards from position 0 can match at the start only, so this tests for a
        // prefix.
        for (const engine::LogEntry& entry : log.Entries())
            if (entry.text.rfind("CHECK RATE WHEEL RESULT ", 0) == 0) ++rates;
        // A real draw logs three rate lines, so their presence shows that the forced index was
        // ignored.
        EXPECT_EQ(rates, 3) << outside;
    }
}

TEST_F(LuckyWheelTest, WeightedDrawFollowsTheTriangularChances) {
    OpenWheel();
    wheel->cheatIdx = -1;
    // The chances are those of a triangular distribution from 0 to 100 with its peak at 50, where
    // the share below x is 2(x/100)² up to the peak. Below 16 that is 0.0512, and below 32 it is
    // 0.2048, so segment 1 gets 0.1536. Segment 0 also receives the 0.0032 above 96, which makes
    // 0.0544.
    const double expected[6] = {0.0544, 0.1536, 0.256, 0.28, 0.1792, 0.0768};
    int counts[6] = {};
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) counts[wheel->GetSpinResult()]++;
    // The standard error of the largest share is about 0.0032 at 20000 draws, so 0.012 leaves room
    // for chance and still tells neighbouring segments apart.
    for (int s = 0; s < 6; ++s) EXPECT_NEAR(counts[s] / double(kDraws), expected[s], 0.012) << "segment " << s;

    // The same seed gives the same wheel.
    engine::RandomGenerator again{7};
    // The wheel now points at a generator local to this test, so nothing may draw after the test
    // body ends.
    wheel->random = &again;
    std::vector<int> first, second;
    for (int i = 0; i < 20; ++i) first.push_back(wheel->GetSpinResult());
    // Seeding again returns the generator to its start, so the second list must repeat the first.
    again.Seed(7);
    for (int i = 0; i < 20; ++i) second.push_back(wheel->GetSpinResult());
    EXPECT_EQ(first, second);
}

TEST_F(LuckyWheelTest, ForcedDiamondSpinPaysAHundredGemsAndLocksTheWheel) {
    MakeAds();
    OpenWheel();
    wheel->cheatIdx = 3;
    // Short for a test, but long enough that the lock is still running when SpinToTheEnd returns.
    wheel->countDownTime = 4;
    SpinToTheEnd();
    EXPECT_DOUBLE_EQ(wallet->currentGem.getValue(), 100);
    // Compares where the wheel's up direction ends and not its angle, because -180, 180 and any
    // added whole turns are the same position. Segment 3 lies at 3 times 60 degrees.
    const glm::vec3 pointer = wheel->wheel->transform().rotation() * glm::vec3(0, 1, 0);
    const glm::vec3 segment3 = glm::angleAxis(glm::radians(-180.0f), glm::vec3(0, 0, 1)) * glm::vec3(0, 1, 0);
    EXPECT_NEAR(glm::distance(pointer, segment3), 0, 1e-4);
    EXPECT_TRUE(wheel->isCD);
    EXPECT_GT(hud->remainingLuckyWheelCDTime, 0);
    EXPECT_FALSE(wheel->isSpinning);
}

TEST_F(LuckyWheelTest, PrizesOfEverySegment) {
    MakeAds();
    struct Case {
        int segment;
        double gold, gems;
        bool x2, speed;
    } cases[] = {{0, 9e6, 0, false, false}, {1, 0, 0, true, false}, {2, 1e6, 0, false, false},
                 {3, 0, 100, false, false}, {4, 0, 0, false, true},  {5, 0, 20, false, false}};
    for (const Case& c : cases) {
        // All cases share one HUD and one wallet, so the wallet, the lock and the boosts are reset
        // first. A lock left over would block the spin button.
        wallet->currentGold = IdleNumber(0, 0);
        wallet->currentGem = IdleNumber(0, 0);
        hud->remainingLuckyWheelCDTime = 0;
        hud->isX2 = hud->isSpeedBoost = false;
        wheel->cheatIdx = c.segment;
        wheel->countDownTime = 1;
        // Closing the popup at the end of the previous case made it inactive, so each case opens
        // it again.
        OpenWheel();
        SCOPED_TRACE(c.segment);
        wheel->spinBtn->Press();
        // Granted at the draw; the count it adds to counts up and pops when the wheel stops
        // (the boosts have their own panels).
        ASSERT_TRUE(RunUntil([&] { return wallet->currentGold.getValue() > 0 || wallet->currentGem.getValue() > 0 ||
                                          hud->isX2 || hud->isSpeedBoost; }, 20));
        // The prize is already in the wallet, but the counts must stay still until the wheel
        // stops, or they would give the result away.
        EXPECT_FALSE(engine::Tween::IsTweening(hud->globalGold->gameObject()));
        EXPECT_FALSE(engine::Tween::IsTweening(hud->globalGem->gameObject()));
        ASSERT_TRUE(RunUntil([&] { return !wheel->isSpinning; }, 20));
        // Just the count that received something moves, so the boost segments leave both at rest.
        EXPECT_EQ(engine::Tween::IsTweening(hud->globalGold->gameObject()), c.gold > 0);
        EXPECT_EQ(engine::Tween::IsTweening(hud->globalGem->gameObject()), c.gems > 0);
        RunSeconds(2.0);
        EXPECT_TRUE(root->activeSelf()) << "the wheel waits for its close button";
        wheel->closeBtn->Press();
        EXPECT_DOUBLE_EQ(wallet->currentGold.getValue(), c.gold);
        EXPECT_DOUBLE_EQ(wallet->currentGem.getValue(), c.gems);
        EXPECT_EQ(hud->isX2, c.x2);
        EXPECT_EQ(hud->isSpeedBoost, c.speed);
        RunSeconds(2);  // let the wheel's lock run out
        // Ends whatever coroutines the HUD still runs, such as a boost from this case, before the
        // next case resets its state.
        hud->StopAllCoroutines();
    }
}

TEST_F(LuckyWheelTest, SpinButtonStaysLockedUntilTheHudsCooldownEnds) {
    MakeAds();
    OpenWheel();
    // Leaves enough of the lock after SpinToTheEnd for the popup to be reopened while it still
    // runs.
    wheel->countDownTime = 5;
    SpinToTheEnd();
    OpenWheel();  // reopened during the cooldown: the time shows at once
    EXPECT_TRUE(wheel->isCD);
    EXPECT_FALSE(wheel->spinBtn->interactable);
    EXPECT_TRUE(wheel->countDownDisplay->gameObject().activeSelf());
    // The popup formats the HUD's remaining time with the HUD's own function, so both show the
    // same text.
    EXPECT_EQ(wheel->countDownDisplay->text, UIManager::CountdownText(hud->remainingLuckyWheelCDTime));
    EXPECT_EQ(hud->luckyWheelTimerTxt->color.a, 0.0f);  // the HUD's own text hides while open

    wheel->spinBtn->Press();  // a tap during the cooldown does nothing
    EXPECT_FALSE(wheel->isSpinning);

    ASSERT_TRUE(RunUntil([&] { return !wheel->isCD; }, 10));
    // The popup's lock follows the HUD's timer, so the button may open again only once that timer
    // has run out.
    EXPECT_LE(hud->remainingLuckyWheelCDTime, 0);
    EXPECT_TRUE(wheel->spinBtn->interactable);
    EXPECT_FALSE(wheel->countDownDisplay->gameObject().activeSelf());

    wheel->closeBtn->Press();
    // Closing the popup hands the display of the time back to the HUD's text.
    EXPECT_EQ(hud->luckyWheelTimerTxt->color.a, 1.0f);
}

TEST_F(LuckyWheelTest, AtDoubleSpeedTheSpinTakesThreeRealSecondsAndTheLockStill180) {
    MakeAds();
    OpenWheel();
    // Ten minutes of speed boost keep the game at double speed to the end of the test.
    hud->OnBoostGameSpeed(10);
    wheel->spinBtn->Press();
    ASSERT_TRUE(RunUntil([&] { return wheel->isSpinning; }));
    // The spin lasts six seconds of game time, which is three real seconds at double speed. The
    // checks at 2.8 and 3.2 seconds enclose that moment.
    RunSeconds(2.8);
    EXPECT_TRUE(wheel->isSpinning);
    RunSeconds(0.4);
    EXPECT_FALSE(wheel->isSpinning);
    EXPECT_NEAR(hud->remainingLuckyWheelCDTime, 180, 1);
    // The lock counts real seconds: about 10 pass and about 10 are gone. Counting game time would
    // have taken about 20.
    RunSeconds(10.2);
    EXPECT_NEAR(hud->remainingLuckyWheelCDTime, 170, 1);
}

TEST_F(LuckyWheelTest, FailedAdReturnsToIdleWithBothButtonsUsable) {
    MakeAds(false);
    OpenWheel();
    engine::LogCapture log;
    wheel->spinBtn->Press();
    // No frame runs after the press, so the warning and the return to idle both have to happen
    // within it.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Can not Load Ads For Lucky Wheel"));
    EXPECT_FALSE(wheel->isSpinning);
    EXPECT_FALSE(wheel->isCD);
    EXPECT_TRUE(wheel->spinBtn->interactable);
    EXPECT_TRUE(wheel->closeBtn->gameObject().activeSelf());
}

TEST_F(LuckyWheelTest, ClosingDuringThePrizeAnimationStillPaysThePrize) {
    MakeAds();
    OpenWheel();
    // Segment 5 pays 20 gems.
    wheel->cheatIdx = 5;
    wheel->spinBtn->Press();
    ASSERT_TRUE(RunUntil([&] { return prize->enabled(); }, 20));
    wheel->closeBtn->Press();
    EXPECT_DOUBLE_EQ(wallet->currentGem.getValue(), 20);
    // Runs on after the close, so that a second payment from a leftover step would show in the
    // wallet.
    RunSeconds(2);
    EXPECT_DOUBLE_EQ(wallet->currentGem.getValue(), 20);  // and only once
}

// The ad's reward grants the prize at once; the wheel turns only after the ad has closed, so
// the player sees the whole spin and the prize.
TEST_F(LuckyWheelTest, TheSpinWaitsForTheAdToCloseAndThePrizeComesAtTheReward) {
    MakeAds();
    engine::AdNetwork::Current()->config().autoWatch = false;  // the player closes the ad by hand
    OpenWheel();
    wheel->cheatIdx = 3;
    wheel->spinBtn->Press();
    RunSeconds(1.0);  // the ad played to its end and stays on the screen
    // Proves that the ad is still on the screen while the prize is already paid, which separates
    // the reward from the closing.
    ASSERT_TRUE(engine::AdNetwork::Current()->CurrentPresentation().has_value());
    EXPECT_DOUBLE_EQ(wallet->currentGem.getValue(), 100);
    EXPECT_FALSE(wheel->isSpinning);
    EXPECT_FLOAT_EQ(wheel->wheel->transform().eulerAngles().z, 0.0f);
    // The button stays locked during the ad, so no second spin can be started behind it.
    EXPECT_FALSE(wheel->spinBtn->interactable);

    ASSERT_TRUE(engine::AdNetwork::Current()->ClosePresentation());
    ASSERT_TRUE(RunUntil([&] { return wheel->isSpinning; }, 1));
    // Three seconds into the spin it must still be turning, which shows that the time spent on the
    // ad was not taken from it.
    RunSeconds(3);
    EXPECT_TRUE(wheel->isSpinning);  // the six seconds of the spin are on the screen
    ASSERT_TRUE(RunUntil([&] { return prize->enabled(); }, 10));
    ASSERT_TRUE(RunUntil([&] { return !prize->enabled(); }, 5));
    EXPECT_TRUE(root->activeSelf());
    EXPECT_DOUBLE_EQ(wallet->currentGem.getValue(), 100);  // once
}

}  // namespace
}  // namespace game::test
