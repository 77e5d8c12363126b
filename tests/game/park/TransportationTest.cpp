/*
 * Checks the vehicles that bring guests to the park, from choosing a body and a guest count to
 * letting guests out and waiting for the next trip. Guests come from a pool and go to a queue with
 * room or, failing that, to an end point and back to the pool. The plain fixture has no animator,
 * so its tests call OnArrived and OnReturned themselves, in that order within a trip. The cycle
 * fixture adds an animator and lets its states drive the same steps. The last test covers the
 * separate road traffic.
 */
#include "game/park/Transportation.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "ParkTestWorld.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerPresets.h"
#include "game/park/ObjectsPool.h"
#include "game/park/Vehicles.h"

namespace game::test {
namespace {

class TransportationTest : public ParkTestWorld {
protected:
    // The pool builds its guests from the template on demand, so a test can still change
    // maxNodeCreated after this. The index of a body in skins is what skinId refers to, and the
    // two end points lie 15 units to either side of the vehicle.
    TransportationTest() {
        pool = &engine::GameObject::Create("pool").AddComponent<ObjectsPool>();
        pool->npcTemplate = ObjectTemplate([](engine::GameObject* parent) -> engine::GameObject& {
            engine::GameObject& npc = engine::GameObject::Create("npc", parent);
            npc.AddComponent<MyAIPath>();
            return npc;
        });
        engine::GameObject& object = engine::GameObject::Create("vehicle");
        object.transform().SetPosition({0, 0, 10});
        vehicle = &object.AddComponent<Transportation>();
        for (int i = 0; i < 8; ++i) {
            engine::GameObject& body = engine::GameObject::Create("body" + std::to_string(i), &object);
            body.SetActive(false);
            vehicle->skins.push_back(&body);
        }
        for (float x : {-15.0f, 15.0f}) {
            engine::GameObject& end = engine::GameObject::Create("end", &object);
            end.transform().SetPosition({x, 0, 10});
            vehicle->endPos.push_back(&end.transform());
        }
    }

    int ShownBodies() const {
        int shown = 0;
        for (engine::GameObject* body : vehicle->skins) shown += body->activeSelf() ? 1 : 0;
        return shown;
    }
    // Guests stay in npcList when they go back to the pool and are merely inactive, so the active
    // ones are those still out in the park.
    int GuestsOut() const {
        int out = 0;
        for (engine::GameObject* npc : pool->npcList) out += npc->activeSelf() ? 1 : 0;
        return out;
    }

    ObjectsPool* pool = nullptr;
    Transportation* vehicle = nullptr;
};

struct SizeCase {
    glm::vec2 minMax;
    std::set<int> amounts;
    int firstBody, lastBody;
};

class TransportationSize : public TransportationTest, public testing::WithParamInterface<SizeCase> {};

// 200 calls make it practically certain that each possible amount turns up, so the set can be
// compared exactly, which also catches an amount outside the range.
TEST_P(TransportationSize, GuestCountPicksTheBody) {
    const SizeCase& c = GetParam();
    vehicle->UpdateMinMaxSpawnAmount(c.minMax);
    std::set<int> amounts;
    for (int i = 0; i < 200; ++i) {
        vehicle->CallTransportation();
        amounts.insert(vehicle->spawnAmount);
        EXPECT_GE(vehicle->skinId, c.firstBody);
        EXPECT_LE(vehicle->skinId, c.lastBody);
        EXPECT_TRUE(vehicle->skins[vehicle->skinId]->activeSelf());
        // No trip is finished here, so the body is hidden by hand; otherwise the check for a shown
        // body could pass on one left from an earlier call.
        vehicle->skins[vehicle->skinId]->SetActive(false);
    }
    EXPECT_EQ(amounts, c.amounts);
}

// Both ends of the range are included and fractions are cut off, so 4.9 to 5.9 gives 4 or 5. Up to
// 4 guests use bodies 0 to 4 and 5 or more use bodies 5 to 7, which is why that mixed case may
// show any of the eight.
INSTANTIATE_TEST_SUITE_P(Sizes, TransportationSize,
                         testing::Values(SizeCase{{2, 4}, {2, 3, 4}, 0, 4},
                                         SizeCase{{5, 8}, {5, 6, 7, 8}, 5, 7},
                                         SizeCase{{4.9f, 5.9f}, {4, 5}, 0, 7}, SizeCase{{3, 3}, {3}, 0, 4}));

// The decoration makes vehicles come more often: its fraction comes off the delay.
TEST_F(TransportationTest, DelayIsTheBaseLessTheDecorationFraction) {
    vehicle->UpdateFrequency(1.0f, 8.0f);
    EXPECT_FLOAT_EQ(vehicle->currentFrequency, 8.0f);
    vehicle->UpdateFrequencyPercentage(0.1f);
    EXPECT_FLOAT_EQ(vehicle->currentFrequency, 7.2f);
    // A fraction of 0 is ignored and the earlier 0.1 stays in force, so the later base of 7 gives
    // 7 * 0.9 = 6.3. The stall's cooking-time fraction differs in this: there a 0 does apply.
    vehicle->UpdateFrequencyPercentage(0.0f);
    EXPECT_FLOAT_EQ(vehicle->currentFrequency, 7.2f);
    EXPECT_FLOAT_EQ(vehicle->frequencyMultiplier, 0.1f);
    vehicle->UpdateFrequency(1.0f, 7.0f);
    EXPECT_FLOAT_EQ(vehicle->currentFrequency, 6.3f);
}

TEST_F(TransportationTest, NextVehicleIsCalledTheDelayAfterTheLastLeft) {
    vehicle->UpdateFrequency(1.0f, 8.0f);
    vehicle->UpdateFrequencyPercentage(0.1f);
    vehicle->CallTransportation();
    ASSERT_EQ(ShownBodies(), 1);
    // Hides the body and starts the wait for the next vehicle, here 8 * 0.9 = 7.2 seconds.
    vehicle->OnReturned();
    EXPECT_EQ(ShownBodies(), 0);
    const double left = engine::Time::time();
    while (ShownBodies() == 0 && engine::Time::time() - left < 20.0) Frames(1);
    EXPECT_NEAR(engine::Time::time() - left, 7.2, 1.0 / kFps + 1e-6);
}

// Four guests step out at 0.5, 1.0, 1.5 and 2.0 seconds after arrival, so a run of 2.1 covers
// them. The full queue is passed over, the first two guests fill the open one, and the last two
// find no room anywhere.
TEST_F(TransportationTest, GuestsStepOutEveryHalfSecondIntoQueuesWithRoom) {
    WaitingQueue1& full = MakeQueue(Line(1, {-5, 0, 0}), 1, false, "full");
    full.AddGuest(MakeGuest({-5, 0, 0}));
    WaitingQueue1& open = MakeQueue(Line(2, {5, 0, 0}), 2, false, "open");
    vehicle->AddWaitingQueue(&full);
    vehicle->AddWaitingQueue(&open);
    vehicle->UpdateMinMaxSpawnAmount({4, 4});
    vehicle->CallTransportation();

    std::vector<double> added;
    engine::ScopedConnection addedConnection = open.OnGuestAdded.Subscribe([&] {
        added.push_back(engine::Time::time());
        // The event is raised before the guest has taken a step, so it is still where it got out,
        // one unit in front of the vehicle at z = 10.
        EXPECT_EQ(open.guestAiList.back()->GetGuest()->transform().position(), glm::vec3(0, 0, 9));
    });
    const double arrived = engine::Time::time();
    vehicle->OnArrived();
    Run(2.1);
    ASSERT_EQ(added.size(), 2u);
    EXPECT_NEAR(added[0] - arrived, 0.5, 1.0 / kFps + 1e-6);
    EXPECT_NEAR(added[1] - arrived, 1.0, 1.0 / kFps + 1e-6);
    EXPECT_EQ(full.guestAiList.size(), 1u);
    EXPECT_EQ(pool->totoalNodeCreated, 4);

    // The two without room walk to an end point and go back to the pool.
    Run(10.0);
    EXPECT_EQ(GuestsOut(), 2);
}

// The queue has room for six and four guests are wanted, but the pool stops at two. The third
// request gets nobody, which must end the letting out without an error or a further guest.
TEST_F(TransportationTest, EmptyPoolEndsTheLettingOutEarly) {
    pool->maxNodeCreated = 2;
    WaitingQueue1& queue = MakeQueue(Line(6, {5, 0, 0}), 6);
    vehicle->AddWaitingQueue(&queue);
    vehicle->UpdateMinMaxSpawnAmount({4, 4});
    vehicle->CallTransportation();
    vehicle->OnArrived();
    Run(3.0);
    EXPECT_EQ(queue.guestAiList.size(), 2u);
    EXPECT_EQ(pool->totoalNodeCreated, 2);
}

TEST_F(TransportationTest, WithoutBoothQueuesEveryGuestWalksOff) {
    vehicle->UpdateMinMaxSpawnAmount({3, 3});
    vehicle->CallTransportation();
    vehicle->OnArrived();
    Run(1.6);
    EXPECT_EQ(GuestsOut(), 3);
    Run(12.0);
    EXPECT_EQ(GuestsOut(), 0);
    for (engine::GameObject* npc : pool->npcList) {
        const float x = npc->transform().position().x;
        // A guest keeps its last position after being switched off, so this shows which end it
        // walked to. The tolerance allows for a walk that counts as arrived slightly short of its
        // target.
        EXPECT_NEAR(std::abs(x), 15.0f, 0.25f);
    }
}

// The whole cycle through the vehicle's animator: come, arrive, let out, go, leave, wait, come.
class TransportationCycle : public TransportationTest {
protected:
    // Builds a second vehicle with the animator added before Transportation and both inactive, so
    // the vehicle can find its animator when it wakes. It borrows the first vehicle's bodies and
    // end points, which remain children of the old, now inactive object. The tests therefore have
    // to read activeSelf, the body's own flag, as no body is active in the hierarchy. Pointing
    // vehicle at the new component makes the inherited helpers work on it.
    TransportationCycle() {
        engine::GameObject& object = vehicle->gameObject();
        engine::GameObject& rebuilt = engine::GameObject::Create("animated vehicle");
        rebuilt.SetActive(false);
        rebuilt.transform().SetPosition(object.transform().position());
        animator = &rebuilt.AddComponent<engine::Animator>(engine::AnimatorControllerPresets::Vehicle());
        Transportation& moved = rebuilt.AddComponent<Transportation>();
        moved.skins = vehicle->skins;
        moved.endPos = vehicle->endPos;
        vehicle->gameObject().SetActive(false);
        vehicle = &moved;
        rebuilt.SetActive(true);
    }
    std::string State() const { return animator->GetCurrentAnimatorStateInfo(0).name; }
    engine::Animator* animator = nullptr;
};

TEST_F(TransportationCycle, FourGuestsFromAPoolOfTwoLeaveAfterTheSecond) {
    using P = engine::AnimatorControllerPresets;
    ASSERT_EQ(vehicle->anim, animator);
    pool->maxNodeCreated = 2;
    WaitingQueue1& queue = MakeQueue(Line(6, {5, 0, 0}), 6);
    vehicle->AddWaitingQueue(&queue);
    vehicle->UpdateMinMaxSpawnAmount({4, 4});
    vehicle->UpdateFrequency(1.0f, 3.0f);
    Frames(1);
    vehicle->CallTransportation();
    Frames(2);
    EXPECT_EQ(State(), P::kArrive);

    // Negative means not seen yet; leaving is accepted only once the parked state has been seen.
    double arrived = -1.0, left = -1.0;
    std::vector<double> added;
    engine::ScopedConnection onGuestAddedConnection =
        queue.OnGuestAdded.Subscribe([&] { added.push_back(engine::Time::time()); });
    for (int i = 0; i < 30 * 10 && left < 0.0; ++i) {
        Frames(1);
        if (arrived < 0.0 && State() == P::kParked) arrived = engine::Time::time();
        if (arrived >= 0.0 && State() == P::kLeave) left = engine::Time::time();
    }
    ASSERT_GE(arrived, 0.0);
    ASSERT_EQ(added.size(), 2u);
    const double frame = 1.0 / kFps;
    EXPECT_NEAR(added[0] - arrived, 0.5, 2 * frame);
    EXPECT_NEAR(added[1] - arrived, 1.0, 2 * frame);
    // Guests step out at 0.5 and 1.0. The third attempt at 1.5 finds the pool empty, and the
    // vehicle leaves then instead of waiting for the fourth at 2.0.
    EXPECT_NEAR(left - arrived, 1.5, 2 * frame);

    // Gone after the departure clip, the next vehicle comes the delay later.
    int shownBefore = ShownBodies();
    EXPECT_EQ(shownBefore, 1);
    while (ShownBodies() == 1 && engine::Time::time() - left < 10.0) Frames(1);
    const double gone = engine::Time::time();
    EXPECT_NEAR(gone - left, 2.0, 2 * frame);  // the departure clip
    while (ShownBodies() == 0 && engine::Time::time() - gone < 10.0) Frames(1);
    // The delay counts from the moment the body is hidden, not from the start of the departure. No
    // decoration fraction is set, so the full 3 seconds apply.
    EXPECT_NEAR(engine::Time::time() - gone, 3.0, 2 * frame);
}

TEST_F(TransportationCycle, VehicleWithNoGuestsLeavesAtOnce) {
    using P = engine::AnimatorControllerPresets;
    vehicle->UpdateMinMaxSpawnAmount({0, 0});
    Frames(1);
    vehicle->CallTransportation();
    for (int i = 0; i < 200 && State() != P::kParked; ++i) Frames(1);
    Frames(2);
    EXPECT_EQ(State(), P::kLeave);
}

TEST_F(TransportationTest, AmbientTrafficDrivesTheRoadWithARandomBody) {
    engine::GameObject& road = engine::GameObject::Create("road");
    road.SetActive(false);
    engine::GameObject& start = engine::GameObject::Create("start", &road);
    start.transform().SetPosition({-20, 0, 30});
    engine::GameObject& end = engine::GameObject::Create("end", &road);
    end.transform().SetPosition({20, 0, 30});
    engine::GameObject& car = engine::GameObject::Create("car", &road);
    Vehicles& traffic = road.AddComponent<Vehicles>();
    traffic.mainObj = &car.transform();
    traffic.startPos = &start.transform();
    traffic.endPos = &end.transform();
    // Equal limits take the chance out of the timing: a 1 second wait, then a 4 second drive, so
    // the first trip ends about 5 seconds after the start.
    traffic.minMoveTime = traffic.maxMoveTime = 4.0f;
    traffic.minDelay = traffic.maxDelay = 1.0f;
    for (int i = 0; i < 3; ++i) {
        traffic.vehicleList.push_back(&engine::GameObject::Create("body", &car));
        traffic.vehicleList.back()->SetActive(false);
    }
    road.SetActive(true);
    Frames(1);
    ASSERT_NE(traffic.currSkin, nullptr);
    EXPECT_TRUE(traffic.currSkin->activeSelf());
    EXPECT_EQ(car.transform().position(), glm::vec3(-20, 0, 30));
    Run(0.9);
    EXPECT_EQ(car.transform().position(), glm::vec3(-20, 0, 30));  // still waiting
    Run(2.0);
    EXPECT_GT(car.transform().position().x, -20.0f);
    EXPECT_LT(car.transform().position().x, 20.0f);
    // 0.9 + 2.0 + 2.3 = 5.2 seconds have passed, just beyond the end of the first trip. The car is
    // back in the starting half, and the body of the first trip must be hidden when the next is
    // shown.
    Run(2.3);  // arrived and started again
    EXPECT_LT(car.transform().position().x, 0.0f);
    int shown = 0;
    for (auto* body : traffic.vehicleList) shown += body->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);

    // Disabling must stop a trip that is under way: the car stays where it is, its body is hidden
    // and currSkin is cleared, so no chosen body is left over.
    traffic.SetEnabled(false);
    const glm::vec3 stopped = car.transform().position();
    Run(3.0);
    EXPECT_EQ(car.transform().position(), stopped);
    EXPECT_EQ(traffic.currSkin, nullptr);
    for (auto* body : traffic.vehicleList) EXPECT_FALSE(body->activeSelf());
}

}  // namespace
}  // namespace game::test
