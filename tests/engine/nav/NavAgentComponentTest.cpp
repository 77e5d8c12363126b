/*
 * Runs an agent component through whole engine frames and checks that it and its object's
 * transform agree on where the guest stands. The fixture builds one flat ground and a nav system
 * in the mode under test, so the parameterised cases hold for both modes. Walkers are placed
 * first, then given a destination, and frames carry them until the arrival hook records where they
 * stood. The last case stands apart and starts with no nav system.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavAgentComponent.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/nav/NavSystem.h"

namespace engine {
namespace {

// Records its arrivals and where its object stood at each.
class Walker : public NavAgentComponent {
public:
    std::vector<glm::vec3> arrivals;
    // Switches the object off from inside its own arrival hook, while the frame that brought the
    // arrival is still running.
    bool deactivateOnArrival = false;

protected:
    void OnTargetReached() override {
        // The position is taken before the object may be switched off, so the record shows what
        // the hook itself saw.
        arrivals.push_back(transform().position());
        if (deactivateOnArrival) gameObject().SetActive(false);
    }
};

// Height is left out, so a small difference in y between the ground and the agent cannot fail a
// distance check.
float Horizontal(glm::vec3 a, glm::vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

class NavAgentComponentTest : public testing::TestWithParam<NavSystem::Mode> {
protected:
    void SetUp() override {
        // The time scale is global and outlives an engine, so it is reset here and again in
        // TearDown.
        Time::SetTimeScale(1.0f);
        // The system must exist before the first walker: a component that finds none adds one
        // itself, in NavMesh mode, and the StraightLine runs would then test the wrong mode.
        system = &engine.AddSystem<NavSystem>(NavSystem::kOrder, GetParam());
        NavMeshSource ground;
        ground.AddWalkableRect(-10.0f, -10.0f, 10.0f, 10.0f);
        ASSERT_TRUE(system->BuildNavMesh(ground));
    }
    void TearDown() override { Time::SetTimeScale(1.0f); }

    Walker& MakeWalker(glm::vec3 at) {
        GameObject& object = GameObject::Create("guest");
        object.transform().SetPosition(at);
        return object.AddComponent<Walker>();
    }

    Engine engine;
    // Borrowed from the engine, which owns it.
    NavSystem* system = nullptr;
};

TEST_P(NavAgentComponentTest, WalksTheObjectFacingTheWayAndArrivesOnce) {
    Walker& walker = MakeWalker({-5.0f, 0.0f, 0.0f});
    walker.SetDestination({5.0f, 0.0f, 0.0f});
    engine.RunFrames(45);  // 1.5 s
    const glm::vec3 midway = walker.transform().position();
    EXPECT_GT(midway.x, -3.0f);
    EXPECT_EQ(midway, walker.position());
    EXPECT_NEAR(walker.transform().forward().x, 1.0f, 0.01f);

    engine.RunSeconds(8.0);
    // A fatal check, because the lines below index the first arrival.
    ASSERT_EQ(walker.arrivals.size(), 1u);
    // The hook saw the object already where the agent arrived.
    EXPECT_LE(Horizontal(walker.arrivals[0], {5.0f, 0.0f, 0.0f}), walker.endReachedDistance() + 1e-3f);
    EXPECT_EQ(walker.arrivals[0], walker.transform().position());
    EXPECT_TRUE(walker.reachedDestination());
}

TEST_P(NavAgentComponentTest, ReactivatedObjectStartsWhereItWasPutWithoutTheOldWalk) {
    Walker& walker = MakeWalker({0.0f, 0.0f, 0.0f});
    walker.SetDestination({8.0f, 0.0f, 0.0f});
    engine.RunFrames(10);
    walker.gameObject().SetActive(false);
    // Switching off drops the order, so a later activation has nothing to resume.
    EXPECT_FALSE(walker.hasDestination());
    walker.transform().SetPosition({-6.0f, 0.0f, 4.0f});
    walker.gameObject().SetActive(true);
    // Read before a frame has run: activation itself takes up the new place.
    EXPECT_LT(Horizontal(walker.position(), {-6.0f, 0.0f, 4.0f}), 1e-3f);
    engine.RunSeconds(2.0);
    EXPECT_LT(Horizontal(walker.transform().position(), {-6.0f, 0.0f, 4.0f}), 1e-3f);
    EXPECT_TRUE(walker.arrivals.empty());
}

TEST_P(NavAgentComponentTest, HookThatDeactivatesTheObjectEndsTheVisitCleanly) {
    Walker& walker = MakeWalker({0.0f, 0.0f, 0.0f});
    // A second walker, on a parallel way of the same length, shows that switching one off in its
    // hook does not disturb the other's walk.
    Walker& other = MakeWalker({0.0f, 0.0f, 2.0f});
    walker.deactivateOnArrival = true;
    walker.SetDestination({3.0f, 0.0f, 0.0f});
    other.SetDestination({3.0f, 0.0f, 2.0f});
    engine.RunSeconds(4.0);
    EXPECT_EQ(walker.arrivals.size(), 1u);
    EXPECT_FALSE(walker.gameObject().activeSelf());
    EXPECT_EQ(other.arrivals.size(), 1u);

    // Taken again, as from a pool: placed, activated, ordered.
    walker.deactivateOnArrival = false;
    walker.transform().SetPosition({-3.0f, 0.0f, -3.0f});
    walker.gameObject().SetActive(true);
    // The order comes after the activation because deactivating had cleared the old one.
    walker.SetDestination({-3.0f, 0.0f, 1.0f});
    engine.RunSeconds(4.0);
    EXPECT_EQ(walker.arrivals.size(), 2u);
}

TEST_P(NavAgentComponentTest, PositionSetFromOutsideWhileWalkingIsATeleport) {
    Walker& walker = MakeWalker({0.0f, 0.0f, 0.0f});
    walker.SetDestination({0.0f, 0.0f, 6.0f});
    engine.RunFrames(10);
    walker.transform().SetPosition({4.0f, 0.0f, 0.0f});
    engine.RunFrames(1);
    // The margin of 0.2 leaves room for one frame's walking back from x = 4. The destination
    // survives the teleport, so an arrival still follows.
    EXPECT_GT(walker.position().x, 3.8f);
    engine.RunSeconds(6.0);
    ASSERT_EQ(walker.arrivals.size(), 1u);
    EXPECT_LE(Horizontal(walker.transform().position(), {0.0f, 0.0f, 6.0f}), walker.endReachedDistance() + 1e-3f);
}

// A guest standing still is not written again each frame; what moves it from outside (its
// parent carried along, its own position set, a turn) is still picked up on the next frame.
TEST_P(NavAgentComponentTest, StandingObjectMovedFromOutsideIsPickedUpWhereItWasTaken) {
    GameObject& carrier = GameObject::Create("carrier");
    GameObject& object = GameObject::Create("guest", &carrier);
    object.transform().SetPosition({1.0f, 0.0f, 0.0f});
    Walker& walker = object.AddComponent<Walker>();
    engine.RunFrames(5);
    EXPECT_LT(Horizontal(walker.position(), {1.0f, 0.0f, 0.0f}), 1e-4f);

    // Only the parent moves: 3 from the carrier plus the guest's own 1 gives world x = 4.
    carrier.transform().localPosition = glm::vec3(3.0f, 0.0f, 0.0f);
    engine.RunFrames(1);
    EXPECT_LT(Horizontal(walker.position(), {4.0f, 0.0f, 0.0f}), 1e-3f);
    engine.RunFrames(5);
    EXPECT_LT(Horizontal(object.transform().position(), {4.0f, 0.0f, 0.0f}), 1e-3f);

    // The carrier is still at 3, so a local x of -2 is world x = 1.
    object.transform().localPosition = glm::vec3(-2.0f, 0.0f, 2.0f);
    engine.RunFrames(1);
    EXPECT_LT(Horizontal(walker.position(), {1.0f, 0.0f, 2.0f}), 1e-3f);

    // Turned away while walking: it turns back towards the way it walks from where it was turned.
    walker.SetDestination({1.0f, 0.0f, 8.0f});
    engine.RunFrames(20);
    EXPECT_NEAR(object.transform().forward().z, 1.0f, 0.01f);
    object.transform().SetRotation(glm::angleAxis(3.14159265f / 2.0f, glm::vec3(0.0f, 1.0f, 0.0f)));
    engine.RunFrames(1);
    const glm::vec3 forward = object.transform().forward();
    // Turned to +x, the guest has 90 - 24 = 66 degrees left after one frame, and sin 66 is about
    // 0.91. Snapping back at once would give 0, and not turning yet would give 1.
    EXPECT_GT(forward.x, 0.5f);  // a turn of 720 degrees a second takes 24 degrees a frame
    EXPECT_LT(forward.x, 0.95f);
    engine.RunFrames(10);
    EXPECT_NEAR(object.transform().forward().z, 1.0f, 0.01f);
}

TEST_P(NavAgentComponentTest, StoppedGameTimeStopsTheWalk) {
    Walker& walker = MakeWalker({0.0f, 0.0f, 0.0f});
    // The destination is where it already stands, so the arrival needs no walking, just a frame in
    // which game time passes.
    walker.SetDestination({0.0f, 0.0f, 0.0f});
    Time::SetTimeScale(0.0f);
    engine.RunFrames(30);
    EXPECT_TRUE(walker.arrivals.empty());
    Time::SetTimeScale(1.0f);
    engine.RunFrames(1);
    EXPECT_EQ(walker.arrivals.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(BothModes, NavAgentComponentTest,
                         testing::Values(NavSystem::Mode::NavMesh, NavSystem::Mode::StraightLine),
                         [](const testing::TestParamInfo<NavSystem::Mode>& info) {
                             // Names the two runs by mode instead of by index in the test output.
                             return info.param == NavSystem::Mode::NavMesh ? "NavMesh" : "StraightLine";
                         });

TEST(NavSystemTest, AComponentOnAnEngineWithoutTheSystemAddsOne) {
    Engine engine;
    // No system may be left over from an earlier engine, or the component would have no reason to
    // add one.
    ASSERT_EQ(NavSystem::Current(), nullptr);
    GameObject::Create("guest").AddComponent<Walker>();
    ASSERT_NE(NavSystem::Current(), nullptr);
    EXPECT_EQ(NavSystem::Current()->mode(), NavSystem::Mode::NavMesh);
}

}  // namespace
}  // namespace engine
