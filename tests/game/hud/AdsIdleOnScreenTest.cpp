/*
 * Tests the reward that crosses the screen and pays gold for watching an ad: how its offer is
 * worked out, when it rests and travels, and what a tap does. MakeReward builds it with a start
 * point, a path of three points, a label and a burst animation, then steps one frame. The tests
 * pass time and compare its position, offer and the wallet.
 */
#include <gtest/gtest.h>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "game/hud/AdsIdleOnScreen.h"
#include "HudTestWorld.h"

namespace game::test {
namespace {

class AdsIdleOnScreenTest : public HudTestWorld {
protected:
    // The object is inactive while its links, path and cooldown are filled in, so the component
    // first wakes with everything in place. The player level is set before that too, since the
    // first offer depends on it.
    AdsIdleOnScreen& MakeReward(int playerLevel, float cooldown = 10) {
        level->level = playerLevel;
        GameObject& start = GameObject::Create("Start");
        start.transform().SetPosition({-100, 0, 0});
        GameObject& object = GameObject::Create("IdleMoney");
        object.SetActive(false);
        reward = &object.AddComponent<AdsIdleOnScreen>();
        reward->startPos = &start.transform();
        reward->cooldown = cooldown;
        for (glm::vec3 p : {glm::vec3(0, 0, 0), glm::vec3(50, 20, 0), glm::vec3(100, 0, 0)}) {
            GameObject& point = GameObject::Create("Point");
            point.transform().SetPosition(p);
            reward->targetList.push_back(&point.transform());
        }
        reward->moneyDisplay = &engine::DefaultControls::CreateText("Money", &object, "");
        anim = &GameObject::Create("Burst", &object).AddComponent<engine::SkeletonGraphic>(
            std::vector<engine::SkeletonAnimation>{{AdsIdleOnScreen::kRewardAnimation, 1}});
        anim->SetEnabled(false);
        reward->rewardAnim = anim;
        object.SetActive(true);
        engine->Step(kFrame);
        return *reward;
    }
    double Offer() const { return reward->moneyValue.getValue(); }
    double X() const { return reward->transform().position().x; }

    AdsIdleOnScreen* reward = nullptr;
    engine::SkeletonGraphic* anim = nullptr;
};

TEST_F(AdsIdleOnScreenTest, OfferGrowsWithTheLevelAndEveryClaimUpToTheCap) {
    // The offer is 100000 per level and grows by a tenth with a claim: level 5 gives 500000, then
    // 550000. Level 100 reaches the cap of 1e7 exactly and level 120 would pass it, so both stay
    // at 1e7 even after a claim.
    struct Case {
        int level;
        double first, afterClaim;
    } cases[] = {{5, 500000, 550000}, {1, 100000, 110000}, {100, 1e7, 1e7}, {120, 1e7, 1e7}};
    for (const Case& c : cases) {
        level->level = c.level;
        // A bare component without a game object is enough, because the two calls only work on the
        // offer.
        AdsIdleOnScreen local;
        local.CreateBaseRewardMoney(AdsIdleOnScreen::kMoneyCap);
        EXPECT_DOUBLE_EQ(local.moneyValue.getValue(), c.first) << c.level;
        local.UpdateRewardMoney(AdsIdleOnScreen::kMoneyCap);
        EXPECT_DOUBLE_EQ(local.moneyValue.getValue(), c.afterClaim) << c.level;
    }
}

TEST_F(AdsIdleOnScreenTest, RestsThenTravelsTheWholePathInRealTime) {
    MakeReward(5);
    EXPECT_EQ(reward->moneyDisplay->text, "500K");
    EXPECT_FALSE(reward->allowRun);
    EXPECT_FLOAT_EQ(X(), -100);  // waiting at the start

    gameManager->increaseSpeed(2);
    // At double speed 4.9 s are 9.8 s of game time, just short of the rest; the next 0.2 s bring
    // it to 10.2.
    RunSeconds(4.9);
    EXPECT_FALSE(reward->isRunning);
    RunSeconds(0.2);  // the 10 s rest is game time: 5 s at double speed
    EXPECT_TRUE(reward->isRunning);
    RunSeconds(30);
    EXPECT_GT(X(), 0);
    EXPECT_LT(X(), 100);  // the run itself is real time: halfway after 30 s
    // Just over 60 s after setting out the run is over and the reward is back at its start, so
    // double speed did not shorten it.
    RunSeconds(30.2);
    EXPECT_FALSE(reward->isRunning);
    EXPECT_FLOAT_EQ(X(), -100);
}

TEST_F(AdsIdleOnScreenTest, ClaimPaysEndsTheRunAndRaisesTheOffer) {
    MakeHud();
    MakeAds();
    // The short cooldown lets the run begin within the next 0.3 s.
    MakeReward(5, 0.1f);
    RunSeconds(0.3);
    ASSERT_TRUE(reward->isRunning);
    reward->OnClikAds();
    // The gold does not come with the tap itself, so frames run until the wallet fills. The old
    // offer is paid and only then raised, hence 500000 in the wallet and 550000 on offer.
    ASSERT_TRUE(RunUntil([&] { return wallet->currentGold.getValue() > 0; }));
    EXPECT_DOUBLE_EQ(wallet->currentGold.getValue(), 500000);
    EXPECT_TRUE(engine::Tween::IsTweening(hud->globalGold->gameObject()));  // the wallet pops
    EXPECT_DOUBLE_EQ(Offer(), 550000);
    EXPECT_EQ(reward->moneyDisplay->text, "550K");
    EXPECT_FALSE(reward->isRunning);
    EXPECT_FLOAT_EQ(X(), -100);
    EXPECT_TRUE(anim->enabled());
    // The burst lasts 1 s and has to hide itself afterwards.
    RunSeconds(1.1);
    EXPECT_FALSE(anim->enabled());
}

TEST_F(AdsIdleOnScreenTest, TapWithoutAnAdPaysNothingAndTheRunGoesOn) {
    MakeAds(false);
    MakeReward(5, 0.1f);
    RunSeconds(0.3);
    // The position is kept so that the run can be shown to move on after the failed tap, not
    // merely to remain marked as running.
    const double before = X();
    engine::LogCapture log;
    reward->OnClikAds();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Can not Load Ads For Idle Money"));
    RunSeconds(1);
    EXPECT_TRUE(reward->isRunning);
    EXPECT_GT(X(), before);
    EXPECT_DOUBLE_EQ(wallet->currentGold.getValue(), 0);
}

}  // namespace
}  // namespace game::test
