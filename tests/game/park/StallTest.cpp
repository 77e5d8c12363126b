/*
 * Plays a stall through in a headless park: guests wait in its line, are served at a stand, pay
 * and walk off, and the tests read the result from the gold, the experience, the stands and the
 * guests. MakeStall wires a whole stall by hand and Join puts a guest in its line. A test then
 * sets prices, times or an upgrade row on the stall and steps frames until the outcome shows. Time
 * is the engine's own at 30 frames a second, so Run(6.0) is about 180 frames of game time, not six
 * real seconds.
 */
#include "game/park/Stall.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "ParkTestWorld.h"
#include "engine/anim/ParticleEffect.h"
#include "game/economy/GoldManager.h"
#include "game/economy/UserLevel.h"
#include "game/hud/UIManager.h"
#include "game/park/Sight.h"
#include "game/park/Stand.h"
#include "support/EventRaise.h"

namespace game::test {
namespace {

class StallTest : public ParkTestWorld {
protected:
    // The base class has already built the engine and its walking system when this body runs, so
    // the three components are created into a live engine, and before any stall.
    StallTest() {
        gold = &engine::GameObject::Create("gold").AddComponent<GoldManager>();
        level = &engine::GameObject::Create("level").AddComponent<UserLevel>();
        hud = &engine::GameObject::Create("hud").AddComponent<UIManager>();
    }

    // A stall at the origin: its line runs along -x from (-1, 0, 0), four stands at z = 1, the
    // sight far off at (0, 0, -10), the exit at (10, 0, 0).
    Stall& MakeStall() {
        engine::GameObject& object = engine::GameObject::Create("stall");
        // Inactive until every list below is filled, so nothing on this object or its children
        // wakes with empty fields. The queue is an object of its own and wakes inside MakeQueue,
        // before the stall does.
        object.SetActive(false);
        WaitingQueue1& queue = MakeQueue(Line(8, {-1, 0, 0}), 8, false, "stall queue");
        Stall& stall = object.AddComponent<Stall>();
        stall.waitingQueue = &queue;
        for (int i = 0; i < 4; ++i) {
            engine::GameObject& spot = engine::GameObject::Create("stand", &object);
            spot.transform().SetPosition({static_cast<float>(i), 0, 1});
            // Half a turn makes the stand look along -z, which is the facing the customer speed
            // test checks for.
            spot.transform().SetEulerAngles({0, 180, 0});
            Stand& stand = spot.AddComponent<Stand>();
            // The stand is its own waiting spot, so a served guest takes both place and facing
            // from this one transform.
            stand.waitPos = &spot.transform();
            stall.standList.push_back(&stand);
        }
        for (int i = 0; i < 2; ++i) {
            stall.stallModelList.push_back(&engine::GameObject::Create("model", &object));
            stall.stallModelList.back()->SetActive(i == 0);
        }
        for (int i = 0; i < 3; ++i) {
            stall.chefList.push_back(&engine::GameObject::Create("chef", &object));
            // All chefs start hidden, so a refused upgrade row can be told from an applied one: it
            // leaves 0 shown.
            stall.chefList.back()->SetActive(false);
        }
        engine::GameObject& sparkle = engine::GameObject::Create("sparkle", &object);
        effect = &sparkle.AddComponent<engine::ParticleEffect>();
        // Without this the effect could play on waking, and isPlaying() would no longer show that
        // an upgrade started it.
        effect->playOnAwake = false;
        stall.lvUpEVfx.push_back(effect);
        engine::GameObject& sightObject = engine::GameObject::Create("sight", &object);
        sightObject.transform().SetPosition({0, 0, -11});
        engine::GameObject& centre = engine::GameObject::Create("centre", &sightObject);
        // Guests gather around this point at z = -10, not around the sight object at z = -11.
        centre.transform().SetPosition({0, 0, -10});
        Sight& sight = sightObject.AddComponent<Sight>();
        sight.standCenter = &centre.transform();
        stall.sightList.push_back(&sight);
        engine::GameObject& exit = engine::GameObject::Create("exit", &object);
        exit.transform().SetPosition({10, 0, 0});
        stall.exist = &exit.transform();
        object.SetActive(true);
        Frames(1);
        return stall;
    }

    // Starts the guest at the entrance, so it has no way to walk before it joins. AddGuest is
    // called without asking for room; a test that may fill the 8 slots has to check CanAddGuest
    // first.
    MyAIPath& Join(Stall& stall) {
        MyAIPath& guest = MakeGuest(stall.waitingQueue->entrancePosition());
        stall.waitingQueue->AddGuest(guest);
        return guest;
    }

    // Tests also read 0 as "nobody has paid yet", so a wait for the first payment must begin
    // before any guest has paid.
    double Gold() const { return gold->currentGold.getValue(); }

    GoldManager* gold = nullptr;
    UserLevel* level = nullptr;
    UIManager* hud = nullptr;
    // Null until MakeStall runs; it then points at the sparkle of the stall made last.
    engine::ParticleEffect* effect = nullptr;
};

TEST_F(StallTest, ChargesThePriceWithItsThreeBonusesDoubledDuringTheBoost) {
    Stall& stall = MakeStall();
    EXPECT_EQ(stall.currentStandList.size(), 1u);
    stall.UpdateTicketPrice(IdleNumber(100, 0));
    stall.UpgradeStall({1, 1, 1, 0.05f}, true);
    stall.UpdateTicketPricePercentage(0.1f, 1);
    stall.UpdateTicketPricePercentage(0.1f, 2);
    // A 0 here leaves the earlier 0.1 standing. The bonuses are added up and not compounded: 100 *
    // (1 + 0.05 + 0.1 + 0.1) = 125, where multiplying them one by one would give 127.05.
    stall.UpdateTicketPricePercentage(0.0f, 2);
    EXPECT_NEAR(stall.GetCurrentPrice().getValue(), 125.0, 1e-3);
    stall.UpdateStandCdTime(1.0f);

    const float experience = level->experience;
    Join(stall);
    Run(6.0);
    EXPECT_NEAR(Gold(), 125.0, 1e-3);
    hud->OnClickX2Price(1);  // a minute of doubled income, as the shop grants it
    Join(stall);
    Run(6.0);
    // The second guest pays double: 125 + 2 * 125 = 375.
    EXPECT_NEAR(Gold(), 375.0, 1e-3);
    // One point for each of the two guests; the boost doubles gold but not experience.
    EXPECT_FLOAT_EQ(level->experience, experience + 2.0f);
}

// The kitchen decoration is a cooking-time reduction: its fraction comes off the service time.
TEST_F(StallTest, ServiceTimeIsCookingTimeLessTheDecorationFraction) {
    Stall& stall = MakeStall();
    EXPECT_FLOAT_EQ(stall.GetCurrentCDTime(), 0.0f);
    stall.UpdateStandCdTime(8.0f);
    stall.UpdateCDTimerPercentage(0.1f);
    // 8 * (1 - 0.1) = 7.2. The fraction is kept when the cooking time changes, so 7.5 then gives
    // 6.75 without setting it again.
    EXPECT_FLOAT_EQ(stall.GetCurrentCDTime(), 7.2f);
    stall.UpdateStandCdTime(7.5f);
    EXPECT_FLOAT_EQ(stall.GetCurrentCDTime(), 6.75f);
    stall.UpdateCDTimerPercentage(0.0f);  // a 0 applies like any value
    EXPECT_FLOAT_EQ(stall.GetCurrentCDTime(), 7.5f);
    stall.UpdateCDTimerPercentage(1.0f);  // a meal never takes no time at all
    EXPECT_FLOAT_EQ(stall.GetCurrentCDTime(), 0.1f);

    stall.UpdateCDTimerPercentage(0.1f);
    Join(stall);
    Stand& stand = *stall.standList[0];
    // The clock starts at the first frame with the stand's timer running, which keeps the walk to
    // the stand out of the measurement. The frame limit ends the wait if no guest arrives.
    for (int i = 0; i < 200 && !stand.timerIsRunning; ++i) Frames(1);
    const double started = engine::Time::time();
    while (Gold() == 0.0 && engine::Time::time() - started < 20.0) Frames(1);
    // Start and payment are only noticed between frames, so the tolerance is three frames of 1/30
    // s.
    EXPECT_NEAR(engine::Time::time() - started, 6.75, 0.1);
}

TEST_F(StallTest, CustomerSpeedOnlyForTheWalkToTheStand) {
    Stall& stall = MakeStall();
    stall.UpdateStandCdTime(1.0f);
    stall.UpdateGuestSpeed(1.5f);
    MyAIPath& guest = Join(stall);
    for (int i = 0; i < 200 && stall.standList[0]->guest != &guest; ++i) Frames(1);
    ASSERT_EQ(stall.standList[0]->guest, &guest);
    EXPECT_FLOAT_EQ(guest.maxSpeed(), 1.5f);
    for (int i = 0; i < 300 && Gold() == 0.0; ++i) Frames(1);
    // The payment marks the end of the service; by then the guest is back at 2.0, so the stall's
    // 1.5 does not follow it on the way out.
    EXPECT_FLOAT_EQ(guest.maxSpeed(), 2.0f);
    // It faced the way the stand looks while served.
    EXPECT_NEAR(guest.transform().forward().z, -1.0f, 0.05f);
}

TEST_F(StallTest, MoreStandsStartServingTheLineAtOnce) {
    Stall& stall = MakeStall();
    // Longer than the 14 seconds this test runs, so no stand becomes free and the line shrinks
    // only through new stands.
    stall.UpdateStandCdTime(30.0f);
    stall.UpgradeStall({1, 2, 1, 0}, true);
    for (int i = 0; i < 5; ++i) {
        Join(stall);
        Run(1.0);
    }
    Run(4.0);
    ASSERT_EQ(stall.currentStandList.size(), 2u);
    // Five guests less two at the stands leaves three; with four stands open only one still waits.
    EXPECT_EQ(stall.waitingQueue->guestAiList.size(), 3u);

    stall.UpgradeStall({1, 4, 2, 0.03f}, false);
    ASSERT_EQ(stall.currentStandList.size(), 4u);
    // Stands open in the order of standList, so the ones already in use keep their places.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(stall.currentStandList[i], stall.standList[i]);
    Run(5.0);
    EXPECT_EQ(stall.waitingQueue->guestAiList.size(), 1u);
    for (Stand* stand : stall.currentStandList) EXPECT_NE(stand->guest, nullptr);
    // Stands are never taken away.
    stall.UpgradeStall({1, 1, 1, 0.03f}, false);
    EXPECT_EQ(stall.currentStandList.size(), 4u);
}

// One upgrade row and what must be seen after it. The row holds the model number counted from 1,
// the number of stands, the number of chefs and the price bonus, so model 2 is modelShown 1.
struct UpgradeCase {
    const char* name;
    std::vector<float> row;
    bool isInit;
    int modelShown;  // index
    bool effectsPlay;
    int chefsShown;
};

class StallUpgrade : public StallTest, public testing::WithParamInterface<UpgradeCase> {};

TEST_P(StallUpgrade, ShowsModelChefsAndEffects) {
    const UpgradeCase& c = GetParam();
    Stall& stall = MakeStall();
    stall.UpgradeStall(c.row, c.isInit);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(stall.stallModelList[i]->activeSelf(), i == c.modelShown) << i;
    Frames(1);
    EXPECT_EQ(effect->isPlaying(), c.effectsPlay);
    int chefs = 0;
    for (auto* chef : stall.chefList) chefs += chef->activeSelf() ? 1 : 0;
    EXPECT_EQ(chefs, c.chefsShown);
}

// Effects play only in the case that keeps the model and is not the initial setup. The short row
// must change nothing: model 0 stays although the row asks for 2, and the chefs stay hidden.
INSTANTIATE_TEST_SUITE_P(
    Rows, StallUpgrade,
    testing::Values(UpgradeCase{"SameModelPlaysEffects", {1, 1, 1, 0.01f}, false, 0, true, 1},
                    UpgradeCase{"SameModelAtStartIsSilent", {1, 1, 2, 0}, true, 0, false, 2},
                    UpgradeCase{"NewModelSwapsWithoutEffects", {2, 1, 1, 0}, false, 1, false, 1},
                    UpgradeCase{"ZeroChefsShowsAll", {1, 1, 0, 0}, true, 0, false, 3},
                    UpgradeCase{"ShortRowIsRefused", {2, 1}, false, 0, false, 0}),
    [](const testing::TestParamInfo<UpgradeCase>& info) { return std::string(info.param.name); });

TEST_F(StallTest, AThirdLeaveAtOnceTheRestVisitTheSight) {
    Stall& stall = MakeStall();
    stall.UpdateStandCdTime(0.1f);
    stall.UpgradeStall({1, 4, 1, 0}, true);
    // The deepest point of each guest's walk: the sight's standing area lies far from the way out.
    std::map<MyAIPath*, glm::vec3> deepest;
    std::vector<MyAIPath*> guests;
    const int total = 150;
    // Runs until all guests have joined and paid. No price is set here and the test counts on 50
    // gold a guest, 7500 in all; the 1 taken off absorbs rounding.
    while (static_cast<int>(guests.size()) < total || Gold() < 50.0 * total - 1.0) {
        if (static_cast<int>(guests.size()) < total && stall.waitingQueue->CanAddGuest())
            guests.push_back(&Join(stall));
        Frames(1);
        for (MyAIPath* g : guests) {
            const glm::vec3 p = g->transform().position();
            // The first sighting stores the position; later ones replace it only when z is
            // smaller, that is, nearer the sight.
            auto [it, fresh] = deepest.try_emplace(g, p);
            if (!fresh && p.z < it->second.z) it->second = p;
        }
        ASSERT_LT(engine::Time::time(), 2000.0);
    }
    // The last guests have paid but are still walking, so they get time to reach the exit before
    // being checked.
    Run(20.0);
    int atSight = 0;
    for (MyAIPath* g : guests) {
        EXPECT_FALSE(g->gameObject().activeSelf());
        const glm::vec3 p = deepest[g];
        // Line, stands and exit lie at z = 0 or 1, so only a guest that went to the sight gets
        // past -9.
        if (p.z > -9.0f) continue;
        ++atSight;
        // The stand point's range plus the distance at which a walk counts as arrived.
        const float arrival = g->endReachedDistance() + 1e-3f;
        EXPECT_LE(std::abs(p.x), 0.51f + arrival);
        EXPECT_LE(std::abs(p.z + 10.0f), 0.31f + arrival);
    }
    // The choice is random, so the count has room: 99 expected of 150, give or take 18.
    EXPECT_NEAR(atSight, 0.66 * total, 0.12 * total);
}

TEST_F(StallTest, StallWithoutSightsSendsEveryoneOut) {
    Stall& stall = MakeStall();
    // Emptied after the stall woke, so the list has to be looked at when a guest leaves, not just
    // at the start.
    stall.sightList.clear();
    stall.UpdateStandCdTime(0.1f);
    std::vector<MyAIPath*> guests;
    for (int i = 0; i < 6; ++i) {
        guests.push_back(&Join(stall));
        Run(2.0);
    }
    Run(15.0);
    for (MyAIPath* g : guests) EXPECT_FALSE(g->gameObject().activeSelf());
}

}  // namespace
}  // namespace game::test
