/*
 * Builds the real park layout and checks that its objects are wired together and that guests can
 * walk to every place they use. The fixture fills `scene` in its constructor and runs no frame, so
 * a test starts from the park exactly as built and steps time itself if it needs to. Walkability
 * goes through ExpectReachable, which questions the navigation mesh directly instead of moving
 * guests. The guest limit test stays outside the fixture because it needs a fresh engine and park
 * for each limit.
 */
#include "game/scenes/ParkLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ParkTestWorld.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/park/Booth.h"
#include "game/park/Lane.h"
#include "game/park/ObjectsPool.h"
#include "game/park/RandomSkin.h"
#include "game/park/RewardSight.h"
#include "game/park/Sight.h"
#include "game/park/Stall.h"
#include "game/park/Stand.h"
#include "game/park/Transportation.h"
#include "game/scenes/ParkScene.h"
#include "game/scenes/ParkSettings.h"

namespace game::test {
namespace {

class ParkLayoutTest : public ParkTestWorld {
protected:
    // The base class adds the navigation system first, so it is already there when the layout is
    // built.
    ParkLayoutTest() : ParkTestWorld(engine::NavSystem::Mode::NavMesh) { BuildParkLayout(scene); }

    ParkRefs& park() { return scene.park; }
    // Dereferences the mesh world without a check, so it relies on the NavMesh mode chosen in the
    // constructor.
    engine::NavMeshWorld& mesh() { return *nav->navMeshWorld(); }

    // A spot a guest must be able to stand on and walk to from where the vehicle lets it out.
    void ExpectReachable(glm::vec3 spot, const std::string& what) {
        // A failed ASSERT leaves only this helper, not the calling test, so the remaining spots
        // are still checked and reported.
        const auto nearest = mesh().FindNearestPoint(spot);
        ASSERT_TRUE(nearest.has_value()) << what;
        EXPECT_LT(Flat(*nearest, spot), 0.05f) << what << " is off the walkable ground";
        // The walk starts one unit along -z from the vehicle's own position.
        const std::vector<glm::vec3> path =
            mesh().FindPath(park().transport->transform().position() + glm::vec3(0, 0, -1), spot);
        ASSERT_FALSE(path.empty()) << what;
        // A path with points in it is not enough: its last point must be at the spot, which
        // catches a route that stops short.
        EXPECT_LT(Flat(path.back(), spot), 0.05f) << what << " cannot be reached";
    }

    ParkSceneRefs scene;
};

// The guest limit is a setting read when the park is built; the game's own is 100.
TEST(ParkGuestLimit, PoolMakesAsManyGuestsAsTheSettingAllows) {
    EXPECT_EQ(ParkSettings::mostGuests(), ParkSettings::kDefaultMostGuests);
    EXPECT_EQ(ParkSettings::kDefaultMostGuests, 100);
    for (int limit : {3, 100}) {
        SCOPED_TRACE(limit);
        engine::Engine engine;
        engine.AddSystem<engine::NavSystem>(engine::NavSystem::kOrder, engine::NavSystem::Mode::StraightLine);
        // The limit has to be set before the build and goes back to the default right after it,
        // since the setting outlives this engine and would leak into other tests. The checks below
        // therefore also show that the pool keeps the limit it was built with: 3 stays 3 although
        // the setting is 100 again.
        ParkSettings::SetMostGuests(limit);
        ParkSceneRefs scene;
        BuildParkLayout(scene);
        ParkSettings::SetMostGuests(ParkSettings::kDefaultMostGuests);
        ObjectsPool& pool = *scene.park.pool;
        EXPECT_EQ(pool.maxNodeCreated, limit);
        int made = 0;
        while (engine::GameObject* guest = pool.GetNPC()) {
            // An inactive guest would be lent again, so each one is switched on to make the pool
            // build the next.
            guest->SetActive(true);
            // Ends the loop for a pool that ignores its limit: with a limit of 3 it stops at 4,
            // and the check below fails instead of the test hanging.
            if (++made > limit) break;
        }
        EXPECT_EQ(made, limit);
    }
    // Zero is raised to 1, so a park can have at least one guest.
    ParkSettings::SetMostGuests(0);
    EXPECT_EQ(ParkSettings::mostGuests(), 1);
    ParkSettings::SetMostGuests(ParkSettings::kDefaultMostGuests);
}

TEST_F(ParkLayoutTest, GivesTheManagersEverythingTheyDrive) {
    ParkRefs& p = park();
    ASSERT_TRUE(p.navMeshBuilt);
    ASSERT_NE(p.pool, nullptr);
    EXPECT_EQ(ObjectsPool::instance, p.pool);
    EXPECT_EQ(p.pool->maxNodeCreated, 100);
    ASSERT_NE(p.transport, nullptr);
    EXPECT_EQ(p.transport->skins.size(), 8u);
    EXPECT_EQ(p.transport->endPos.size(), 2u);
    EXPECT_NE(p.transport->anim, nullptr);
    EXPECT_TRUE(p.transport->waitQueueList.empty());  // the gate manager hands over the booths it opens
    ASSERT_EQ(p.booths.size(), 3u);
    for (int n = 0; n < 3; ++n) {
        Booth& booth = *p.booths[n];
        EXPECT_EQ(booth.gameObject().activeSelf(), n == 0) << n;
        ASSERT_NE(booth.waitingQueue, nullptr);
        ASSERT_NE(booth.lane, nullptr);
        // The snake test below opens 17 slots and nine lanes, so the layout must supply at least
        // that many markers and exactly nine lane pieces.
        EXPECT_GE(booth.waitingQueue->positionTFList.size(), 17u);
        EXPECT_EQ(booth.lane->laneList.size(), 9u);
        EXPECT_EQ(booth.standList.size(), 1u);
        ASSERT_NE(booth.decor1, nullptr);
        EXPECT_NE(booth.exist, nullptr);
        EXPECT_EQ(booth.fence != nullptr, n > 0);
        ASSERT_EQ(booth.nextWaitQueueList.size(), 3u);
        // Every booth knows all three area queues in area order, including those of areas that
        // start switched off.
        for (int a = 0; a < 3; ++a) EXPECT_EQ(booth.nextWaitQueueList[a], p.areas[a].queue);
    }
    ASSERT_EQ(p.gateDecorations.size(), 3u);
    for (auto* d : p.gateDecorations) EXPECT_FALSE(d->activeSelf());
    for (int a = 0; a < 3; ++a) {
        const ParkAreaRefs& area = p.areas[a];
        EXPECT_EQ(area.id, a);
        ASSERT_NE(area.stall, nullptr);
        EXPECT_EQ(area.stall->waitingQueue, area.queue);
        EXPECT_EQ(area.stall->standList.size(), 10u);
        EXPECT_EQ(area.stall->stallModelList.size(), 5u);
        EXPECT_EQ(area.stall->chefList.size(), 4u);
        EXPECT_FALSE(area.stall->lvUpEVfx.empty());
        EXPECT_GE(area.stall->sightList.size(), 1u);
        EXPECT_NE(area.stall->exist, nullptr);
        EXPECT_GE(area.queue->positionTFList.size(), 25u);
        EXPECT_EQ(area.rewardSights.size(), 2u);
        ASSERT_EQ(area.decorations.size(), 4u);
        for (auto* d : area.decorations) EXPECT_FALSE(d->activeSelf());
        EXPECT_EQ(area.area->activeSelf(), a == 0);
        // Area 0 is open from the start and has neither construction object nor button; areas 1
        // and 2 have both, with the construction object still hidden.
        EXPECT_EQ(area.contruction != nullptr, a > 0);
        EXPECT_EQ(area.contructionBtn != nullptr, a > 0);
        if (area.contruction) {
            EXPECT_FALSE(area.contruction->activeSelf());
        }
    }
    // Zones lie along the camera's drag axis: the gate at the top, the areas further down.
    ASSERT_EQ(p.zoneCentres.size(), 4u);
    EXPECT_LE(p.zoneCentres[0].z, 20.0f);
    EXPECT_NEAR(p.zoneCentres[1].z, -2.5f, 1e-4f);
    EXPECT_NEAR(p.zoneCentres[2].z, -16.0f, 1e-4f);
    EXPECT_NEAR(p.zoneCentres[3].z, -30.0f, 1e-4f);
    for (const glm::vec3& c : p.zoneCentres) {
        EXPECT_GE(c.x, -9.0f);
        EXPECT_LE(c.x, 5.0f);
    }
}

// Booths and areas that start switched off are checked too, so the mesh must already cover the
// ground they will use once opened.
TEST_F(ParkLayoutTest, EverySpotAGuestUsesIsWalkableAndReachable) {
    ParkRefs& p = park();
    for (auto* end : p.transport->endPos) ExpectReachable(end->position(), "vehicle end point");
    for (Booth* booth : p.booths) {
        const std::string name = booth->gameObject().name;
        for (auto* marker : booth->waitingQueue->positionTFList)
            ExpectReachable(marker->position(), name + " slot");
        for (Stand* stand : booth->standList) ExpectReachable(stand->waitPos->position(), name + " stand");
        ExpectReachable(booth->decor1->waitPos->position(), name + " decoration spot");
        ExpectReachable(booth->exist->position(), name + " exit");
    }
    for (const ParkAreaRefs& area : p.areas) {
        const std::string name = std::to_string(area.id);
        for (auto* marker : area.queue->positionTFList)
            ExpectReachable(marker->position(), "area " + name + " slot");
        for (Stand* stand : area.stall->standList)
            ExpectReachable(stand->waitPos->position(), "area " + name + " stand");
        for (Sight* sight : area.stall->sightList) {
            // The whole standing area, corners included.
            const glm::vec3 c = sight->standCenter->position();
            // These offsets are the extremes SightTest allows for a random standing position, so
            // the four corners enclose every place a guest can be sent to. If that range changes,
            // both tests must change with it.
            for (float dx : {-0.5f, 0.51f})
                for (float dz : {-0.3f, 0.31f})
                    ExpectReachable(c + glm::vec3(dx, 0, dz), "area " + name + " sight");
        }
        ExpectReachable(area.stall->exist->position(), "area " + name + " exit");
    }
}

TEST_F(ParkLayoutTest, BoothLineAndLanesGrowAlongTheSnake) {
    Booth& booth = *park().booths[0];
    booth.UpgradeLaneNLine(9, 17);
    const auto& slots = booth.waitingQueue->positionList;
    ASSERT_EQ(slots.size(), 17u);
    for (std::size_t i = 1; i < slots.size(); ++i) {
        // Neighbouring slots are a step apart: the line is one continuous snake.
        const float d = Flat(slots[i], slots[i - 1]);
        // The lower bound catches two slots on the same place, the upper one a jump where the line
        // turns.
        EXPECT_GT(d, 0.6f) << i;
        EXPECT_LT(d, 0.9f) << i;
    }
    for (auto* piece : booth.lane->laneList) EXPECT_TRUE(piece->activeSelf());
}

TEST_F(ParkLayoutTest, GuestsInAFullLineEachStandOnTheirOwnMarker) {
    // The first booth's snake on the real walkable ground, walked by the crowd.
    std::vector<glm::vec3> markers;
    for (auto* marker : park().booths[0]->waitingQueue->positionTFList) markers.push_back(marker->position());
    markers.resize(8);
    // A separate queue on the booth's first eight markers: no booth is attached to it to call
    // guests away from the front, so the line stays full while they settle.
    WaitingQueue1& queue = MakeQueue(markers, 8);
    for (int i = 0; i < 8; ++i) {
        // Guests start in two rows of four, 0.7 apart. Guest 5 has i % 4 = 1 and i / 4 = 1, which
        // puts it at x = -1.8, z = 23. The integer division must happen before the cast, or the
        // rows would slant.
        MyAIPath& guest = MakeGuest({-2.5f + 0.7f * static_cast<float>(i % 4), 0, 22.0f + static_cast<float>(i / 4)});
        queue.AddGuest(guest);
    }
    Run(30.0);
    ASSERT_EQ(queue.guestAiList.size(), 8u);
    for (std::size_t i = 0; i < queue.guestAiList.size(); ++i) {
        const glm::vec3 at = queue.guestAiList[i]->GetGuest()->transform().position();
        // Guest i is compared with slot i, so a guest standing neatly on somebody else's marker
        // fails as well.
        EXPECT_LT(Flat(at, queue.positionList[i]), 0.05f) << "guest " << i << " is off its marker";
    }
}

TEST_F(ParkLayoutTest, ServiceProgressBarsShowNoKnob) {
    // A slider's white handle over a stand read as a blank puff floating over the guest served.
    std::vector<Stand*> stands;
    for (Booth* booth : park().booths) stands.insert(stands.end(), booth->standList.begin(), booth->standList.end());
    for (const ParkAreaRefs& area : park().areas)
        if (area.stall) stands.insert(stands.end(), area.stall->standList.begin(), area.stall->standList.end());
    // With no stands collected, the loop below would pass without checking anything.
    ASSERT_FALSE(stands.empty());
    for (Stand* stand : stands) {
        ASSERT_NE(stand->progressSlider, nullptr);
        engine::GameObject* handle = stand->progressSlider->gameObject().FindChild("Handle Slide Area");
        // Either way of hiding the knob is accepted: no handle area at all, or one that is
        // switched off.
        EXPECT_TRUE(!handle || !handle->activeSelf()) << stand->gameObject().name;
    }
}

TEST_F(ParkLayoutTest, GuestTemplateWearsOneSkinAndHasABubble) {
    engine::GameObject* npc = park().pool->GetNPC();
    ASSERT_NE(npc, nullptr);
    EXPECT_FALSE(npc->activeSelf());
    // The guest is placed while still switched off, so it becomes active at its spot and not
    // wherever the pool keeps it.
    npc->transform().SetPosition({-1, 0, 22});
    npc->SetActive(true);
    RandomSkin* skin = npc->GetComponent<RandomSkin>();
    ASSERT_NE(skin, nullptr);
    EXPECT_GE(skin->skins.size(), 4u);
    EXPECT_FALSE(skin->emoteList().empty());
    EXPECT_FALSE(skin->notSastisfiedEmote.empty());
    int shown = 0;
    for (auto* s : skin->skins) shown += s->activeSelf() ? 1 : 0;
    // Exactly one skin may be on: with none the guest would be invisible, with two the models
    // would overlap.
    EXPECT_EQ(shown, 1);
    ASSERT_NE(skin->chatLayer, nullptr);
    EXPECT_FALSE(skin->chatLayer->gameObject().activeSelf());
    ASSERT_NE(npc->GetComponent<MyAIPath>(), nullptr);
    EXPECT_NE(npc->GetComponent<engine::Animator>(), nullptr);
}

}  // namespace
}  // namespace game::test
