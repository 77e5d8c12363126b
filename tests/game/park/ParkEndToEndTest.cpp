// A vehicle's guests buy tickets, eat and leave, on the real park layout with the navigation mesh.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "ParkTestWorld.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/economy/GoldManager.h"
#include "game/economy/UserLevel.h"
#include "game/park/Booth.h"
#include "game/park/ObjectsPool.h"
#include "game/park/Stall.h"
#include "game/park/Sight.h"
#include "game/park/Stand.h"
#include "game/park/Transportation.h"
#include "game/scenes/ParkLayout.h"
#include "game/scenes/ParkScene.h"

namespace game::test {
namespace {

class ParkEndToEndTest : public ParkTestWorld {
protected:
    ParkEndToEndTest() : ParkTestWorld(engine::NavSystem::Mode::NavMesh) {
        gold = &engine::GameObject::Create("gold").AddComponent<GoldManager>();
        level = &engine::GameObject::Create("level").AddComponent<UserLevel>();
        BuildParkLayout(scene);
        ParkRefs& park = scene.park;
        // Only the vehicle brings guests in this run.
        park.booths[0]->waitingQueue->spawnAiOnStart = false;
        park.areas[0].queue->spawnAiOnStart = false;
        Frames(1);
        // What the gate and Japan managers apply at start-up for a new game.
        Booth& booth = *park.booths[0];
        booth.UpgradeLaneNLine(3, 5);
        booth.UpdateTicketPrice(IdleNumber(72, 0));
        booth.UpdateCDTimer(5.0f);
        Stall& stall = *park.areas[0].stall;
        stall.UpdateTicketPrice(IdleNumber(100, 0));
        stall.UpdateStandCdTime(11.0f);
        stall.UpgradeStall({1, 1, 1, 0}, true);
        stall.UpgradeLaneNLine(5);
        Transportation& vehicle = *park.transport;
        vehicle.UpdateFrequency(1.0f, 1000.0f);  // one vehicle in this run
        vehicle.UpdateMinMaxSpawnAmount({3, 3});
        vehicle.AddWaitingQueue(booth.waitingQueue);
    }

    int GuestsOut() const {
        int out = 0;
        for (engine::GameObject* npc : scene.park.pool->npcList) out += npc->activeSelf() ? 1 : 0;
        return out;
    }

    ParkSceneRefs scene;
    GoldManager* gold = nullptr;
    UserLevel* level = nullptr;
};

TEST_F(ParkEndToEndTest, VehicleGuestsBuyTicketsEatAndLeave) {
    engine::LogCapture log;
    ParkRefs& park = scene.park;
    park.transport->CallTransportation();
    Run(5.0);
    ASSERT_EQ(GuestsOut(), 3) << "the guests stepped out";

    const float startExperience = level->experience;
    bool sawTicketSale = false, sawMeal = false;
    for (int i = 0; i < 30 * 240 && (GuestsOut() > 0 || i < 30 * 10); ++i) {
        Frames(1);
        sawTicketSale |= park.booths[0]->standList[0]->timerIsRunning;
        sawMeal |= park.areas[0].stall->standList[0]->timerIsRunning;
    }
    EXPECT_TRUE(sawTicketSale);
    EXPECT_TRUE(sawMeal);
    EXPECT_EQ(GuestsOut(), 0) << "every guest went back to the pool";
    EXPECT_NEAR(gold->currentGold.getValue(), 3 * 72.0 + 3 * 100.0, 1e-6);
    EXPECT_FLOAT_EQ(level->experience, startExperience + 6.0f);
    EXPECT_EQ(park.pool->totoalNodeCreated, 3);
    EXPECT_TRUE(park.booths[0]->waitingQueue->guestAiList.empty());
    EXPECT_TRUE(park.areas[0].queue->guestAiList.empty());
    EXPECT_EQ(park.booths[0]->standList[0]->guest, nullptr);
    EXPECT_EQ(park.areas[0].stall->standList[0]->guest, nullptr);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));
}

TEST_F(ParkEndToEndTest, FullParkSendsArrivalsAwayAndKeepsRunning) {
    ParkRefs& park = scene.park;
    // A short booth line, a stall that takes its time: most of a big bus finds no room.
    park.transport->UpdateMinMaxSpawnAmount({8, 8});
    park.transport->UpdateFrequency(1.0f, 3.0f);
    park.transport->CallTransportation();
    Run(60.0);
    EXPECT_LE(static_cast<int>(park.booths[0]->waitingQueue->guestAiList.size()), 5);
    EXPECT_LE(static_cast<int>(park.areas[0].queue->guestAiList.size()), 5);
    EXPECT_GT(gold->currentGold.getValue(), 0.0);
    // The cycle goes on: more vehicles came than the first.
    EXPECT_GT(park.pool->totoalNodeCreated, 8);
    EXPECT_LE(park.pool->totoalNodeCreated, 100);
}

// The sights' standing areas moved off the walkable ground: guests on their way there give up
// after the walk's give-up time and leave, the stand they paid at serves the next guest at once,
// and everybody ends up back in the pool.
TEST_F(ParkEndToEndTest, AGuestThatCannotReachItsSightGivesItUpAndTheStallGoesOn) {
    engine::LogCapture log;
    ParkRefs& park = scene.park;
    Stall& stall = *park.areas[0].stall;
    for (Sight* sight : stall.sightList) sight->standCenter->SetPosition({200.0f, 0.0f, 200.0f});
    park.transport->UpdateMinMaxSpawnAmount({5, 5});
    park.transport->CallTransportation();

    // How long each guest out of the pool has stood on one spot without a reason to: not in a
    // line, not held by a stand.
    std::map<const engine::GameObject*, std::pair<glm::vec3, double>> still;
    double longest = 0.0;
    const auto waiting = [&](const MyAIPath* guest) {
        for (const WaitingQueue1* queue : {park.booths[0]->waitingQueue, park.areas[0].queue})
            for (const auto& record : queue->guestAiList)
                if (record->GetGuest() == guest) return true;
        for (const Stand* stand : park.booths[0]->standList)
            if (stand->guest == guest) return true;
        for (const Stand* stand : stall.standList)
            if (stand->guest == guest) return true;
        return false;
    };
    for (int frame = 0; frame < 30 * 150; ++frame) {
        Frames(1);
        const double now = engine::Time::time();
        for (engine::GameObject* npc : park.pool->npcList) {
            const MyAIPath* guest = npc->GetComponent<MyAIPath>();
            auto [entry, added] = still.try_emplace(npc, npc->transform().position(), now);
            if (!npc->activeSelf() || waiting(guest) || Flat(entry->second.first, npc->transform().position()) > 0.05f) {
                entry->second = {npc->transform().position(), now};
                continue;
            }
            longest = std::max(longest, now - entry->second.second);
        }
    }
    EXPECT_LE(longest, 5.0 + 3.0) << "a guest stood still with nothing to wait for";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "gave up walking to the sight"));
    // All five were served, one after the other at the one stand, and went home.
    EXPECT_NEAR(gold->currentGold.getValue(), 5 * 72.0 + 5 * 100.0, 1e-6);
    EXPECT_EQ(GuestsOut(), 0);
    EXPECT_EQ(stall.standList[0]->guest, nullptr);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// Gold and where every guest stands after 20 seconds of the full flow, for one seed.
struct RunResult {
    double gold = 0.0;
    std::vector<glm::vec3> guests;
};

RunResult RunTheParkFor20Seconds(std::uint64_t seed) {
    engine::Engine engine(engine::EngineConfig{seed});
    engine.AddSystem<engine::NavSystem>(engine::NavSystem::kOrder, engine::NavSystem::Mode::NavMesh);
    GoldManager& gold = engine::GameObject::Create("gold").AddComponent<GoldManager>();
    engine::GameObject::Create("level").AddComponent<UserLevel>();
    ParkSceneRefs scene;
    BuildParkLayout(scene);
    ParkRefs& park = scene.park;
    engine.Step(1.0 / 30.0);
    for (Booth* booth : park.booths) {
        booth->gameObject().SetActive(true);
        booth->UpgradeLaneNLine(5, 9);
        booth->UpdateCDTimer(3.0f);
        booth->UpdateTotalAvailableNextWaitQueueList();
        park.transport->AddWaitingQueue(booth->waitingQueue);
    }
    for (ParkAreaRefs& area : park.areas) {
        area.area->SetActive(true);
        area.stall->UpdateStandCdTime(4.0f);
        area.stall->UpgradeStall({2, 3, 0, 0}, true);
    }
    park.transport->UpdateMinMaxSpawnAmount({5, 8});
    park.transport->UpdateFrequency(1.0f, 2.0f);
    park.transport->CallTransportation();
    engine.RunSeconds(20.0);
    RunResult result;
    result.gold = gold.currentGold.getValue();
    for (engine::GameObject* npc : park.pool->npcList) result.guests.push_back(npc->transform().position());
    return result;
}

TEST(ParkDeterminism, SameSeedSameParkOtherSeedAnotherOne) {
    const RunResult first = RunTheParkFor20Seconds(11);
    const RunResult again = RunTheParkFor20Seconds(11);
    const RunResult other = RunTheParkFor20Seconds(12);
    EXPECT_GT(first.gold, 0.0);
    EXPECT_EQ(first.gold, again.gold);
    EXPECT_EQ(first.guests, again.guests);
    EXPECT_NE(first.guests, other.guests);
}

}  // namespace
}  // namespace game::test
