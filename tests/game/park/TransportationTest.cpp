#include "game/park/Transportation.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "ParkTestWorld.h"
#include "game/park/ObjectsPool.h"

namespace game::test {
namespace {

class TransportationTest : public ParkTestWorld {
protected:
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
        vehicle->skins[vehicle->skinId]->SetActive(false);
    }
    EXPECT_EQ(amounts, c.amounts);
}

INSTANTIATE_TEST_SUITE_P(Sizes, TransportationSize,
                         testing::Values(SizeCase{{2, 4}, {2, 3, 4}, 0, 4}, SizeCase{{5, 8}, {5, 6, 7, 8}, 5, 7},
                                         SizeCase{{4.9f, 5.9f}, {4, 5}, 0, 7}, SizeCase{{3, 3}, {3}, 0, 4}));

TEST_F(TransportationTest, DelayIsTheBaseTimesOnePlusTheDecorationBonus) {
    vehicle->UpdateFrequency(1.0f, 8.0f);
    EXPECT_FLOAT_EQ(vehicle->currentFrequency, 8.0f);
    vehicle->UpdateFrequencyPercentage(0.1f);
    EXPECT_FLOAT_EQ(vehicle->currentFrequency, 8.8f);
    vehicle->UpdateFrequencyPercentage(0.0f);
    EXPECT_FLOAT_EQ(vehicle->currentFrequency, 8.8f);
    EXPECT_FLOAT_EQ(vehicle->frequencyMultiplier, 0.1f);
    vehicle->UpdateFrequency(1.0f, 7.0f);
    EXPECT_FLOAT_EQ(vehicle->currentFrequency, 7.7f);
}

TEST_F(TransportationTest, NextVehicleIsCalledTheDelayAfterTheLastLeft) {
    vehicle->UpdateFrequency(1.0f, 8.0f);
    vehicle->UpdateFrequencyPercentage(0.1f);
    vehicle->CallTransportation();
    ASSERT_EQ(ShownBodies(), 1);
    vehicle->OnReturned();
    EXPECT_EQ(ShownBodies(), 0);
    const double left = engine::Time::time();
    while (ShownBodies() == 0 && engine::Time::time() - left < 20.0) Frames(1);
    EXPECT_NEAR(engine::Time::time() - left, 8.8, 1.0 / kFps + 1e-6);
}

TEST_F(TransportationTest, GuestsStepOutEveryHalfSecondIntoQueuesWithRoom) {
    WaitingQueue1& full = MakeQueue(Line(1, {-5, 0, 0}), 1, false, "full");
    full.AddGuest(MakeGuest({-5, 0, 0}));
    WaitingQueue1& open = MakeQueue(Line(2, {5, 0, 0}), 2, false, "open");
    vehicle->AddWaitingQueue(&full);
    vehicle->AddWaitingQueue(&open);
    vehicle->UpdateMinMaxSpawnAmount({4, 4});
    vehicle->CallTransportation();

    std::vector<double> added;
    open.OnGuestAdded.Subscribe([&] {
        added.push_back(engine::Time::time());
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
        EXPECT_NEAR(std::abs(x), 15.0f, 0.25f);
    }
}

}  // namespace
}  // namespace game::test
