// The walking contract the park's guest flow relies on, checked on both kinds of agent.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include <glm/geometric.hpp>

#include "engine/nav/NavMeshWorld.h"
#include "engine/nav/StraightLineNavWorld.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

// Both kinds get the same 40 x 40 ground centred on the origin, so one set of coordinates serves
// every test. Any name other than "straight" gives the mesh world.
std::unique_ptr<NavWorld> MakeWorld(const std::string& kind) {
    if (kind == "straight") {
        auto world = std::make_unique<StraightLineNavWorld>();
        world->AddWalkableArea({-20.0f, 0.0f, -20.0f}, {20.0f, 0.0f, 20.0f});
        return world;
    }
    auto world = std::make_unique<NavMeshWorld>();
    NavMeshSource ground;
    ground.AddWalkableRect(-20.0f, -20.0f, 20.0f, 20.0f);
    // Not a fatal assertion, because those cannot be used in a function that returns a value.
    EXPECT_TRUE(world->Build(ground));
    return world;
}

// Every test here runs once for each kind of agent, so expected values and tolerances must fit
// both of them.
class PathAgentContract : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override { world = MakeWorld(GetParam()); }

    // Runs frames until `done` or `seconds` have passed; true when done.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) {
            if (done()) return true;
            world->Update(kFrame);
        }
        return done();
    }
    // The condition is never true, so the full time is simulated. Used where something must not
    // happen, or must happen no more than once.
    void Run(float seconds) {
        RunUntil([] { return false; }, seconds);
    }

    // Made anew for each test. The agents are locals of the test bodies, so they are gone before
    // the fixture drops the world.
    std::unique_ptr<NavWorld> world;
};

TEST_P(PathAgentContract, ArrivalHookRunsOncePerDestination) {
    auto agent = world->CreateAgent({0.0f, 0.0f, 0.0f});
    int arrivals = 0;
    agent->SetArrivalHook([&] { ++arrivals; });
    agent->SetDestination({5.0f, 0.0f, 0.0f});
    EXPECT_FALSE(agent->reachedDestination());

    ASSERT_TRUE(RunUntil([&] { return arrivals > 0; }, 10.0f));
    EXPECT_TRUE(agent->reachedDestination());
    // The path is still reported after arrival; it is not cleared when the walk ends.
    EXPECT_TRUE(agent->hasPath());
    // An agent may stop anywhere within its own stopping distance, so that value is the tolerance,
    // plus a little for rounding.
    EXPECT_NEAR(agent->position().x, 5.0f, agent->endReachedDistance() + 0.01f);
    Run(3.0f);
    EXPECT_EQ(arrivals, 1);

    // Ordering the same place again is a new walk with its own arrival.
    agent->SetDestination({5.0f, 0.0f, 0.0f});
    // The call clears the arrived state at once, although the agent is already standing at the
    // place.
    EXPECT_FALSE(agent->reachedDestination());
    Run(1.0f);
    EXPECT_EQ(arrivals, 2);
}

TEST_P(PathAgentContract, OrderGivenInsideTheHookSurvivesAndArrivesOnce) {
    auto agent = world->CreateAgent({0.0f, 0.0f, 0.0f});
    std::string log;
    agent->SetArrivalHook([&] {
        log += "a";
        // Only the first arrival gives a new order. The second makes the log "aa" and ends the
        // chain, which would otherwise go on as long as the test runs.
        if (log == "a") {
            // Inside its own arrival the agent still counts as arrived.
            EXPECT_TRUE(agent->reachedDestination());
            agent->SetDestination({0.0f, 0.0f, 4.0f});
        }
    });
    agent->SetDestination({3.0f, 0.0f, 0.0f});
    // The two legs are 3 and 5 units, from (3, 0) to (0, 4), so 8 seconds are enough at any pace
    // comfortably above 1 unit per second.
    Run(8.0f);
    EXPECT_EQ(log, "aa");
    EXPECT_NEAR(agent->position().z, 4.0f, 0.25f);
}

TEST_P(PathAgentContract, NewOrderWhileWalkingReplacesTheOldOne) {
    auto agent = world->CreateAgent({0.0f, 0.0f, 0.0f});
    int arrivals = 0;
    agent->SetArrivalHook([&] { ++arrivals; });
    agent->SetDestination({6.0f, 0.0f, 0.0f});
    Run(1.0f);
    // Makes sure the first walk is still under way; otherwise the next order would replace
    // nothing.
    ASSERT_EQ(arrivals, 0);
    agent->SetDestination({-3.0f, 0.0f, 0.0f});
    Run(8.0f);
    // Exactly one arrival: the replaced order must not report its own.
    EXPECT_EQ(arrivals, 1);
    EXPECT_NEAR(agent->position().x, -3.0f, 0.25f);
}

TEST_P(PathAgentContract, DestinationUnderFootArrivesOnTheNextUpdateNotDuringTheCall) {
    auto agent = world->CreateAgent({1.0f, 0.0f, 1.0f});
    int arrivals = 0;
    agent->SetArrivalHook([&] { ++arrivals; });
    agent->SetDestination({1.0f, 0.0f, 1.0f});
    // The hook must not run inside the call, so a caller can finish its own bookkeeping after
    // giving the order.
    EXPECT_EQ(arrivals, 0);
    world->Update(kFrame);
    EXPECT_EQ(arrivals, 1);
}

TEST_P(PathAgentContract, PausedGameMovesNobody) {
    auto agent = world->CreateAgent({0.0f, 0.0f, 0.0f});
    int arrivals = 0;
    agent->SetArrivalHook([&] { ++arrivals; });
    agent->SetDestination({0.0f, 0.0f, 0.0f});
    // The agent is already at its destination, so an update with any time in it would report the
    // arrival. A step of zero must not.
    for (int i = 0; i < 10; ++i) world->Update(0.0f);
    EXPECT_EQ(arrivals, 0);
}

TEST_P(PathAgentContract, CanMoveFalseHoldsTheWalkUntilAllowedAgain) {
    auto agent = world->CreateAgent({0.0f, 0.0f, 0.0f});
    int arrivals = 0;
    agent->SetArrivalHook([&] { ++arrivals; });
    agent->SetDestination({4.0f, 0.0f, 0.0f});
    Run(0.5f);
    agent->SetCanMove(false);
    Run(0.5f);  // lets a crowd agent come to a stop
    // Measured after the half second of slowing down, so what follows tests standing still and not
    // braking.
    const float stoppedAt = agent->position().x;
    Run(3.0f);
    EXPECT_NEAR(agent->position().x, stoppedAt, 1e-3f);
    EXPECT_EQ(arrivals, 0);
    // The order was kept while the agent was held; no new one is given before the arrival.
    agent->SetCanMove(true);
    Run(4.0f);
    EXPECT_EQ(arrivals, 1);
}

TEST_P(PathAgentContract, MaxSpeedSetsTheWalkingPace) {
    auto agent = world->CreateAgent({0.0f, 0.0f, 0.0f});
    agent->SetMaxSpeed(1.0f);
    agent->SetDestination({10.0f, 0.0f, 0.0f});
    Run(3.0f);
    // At 1 unit per second the target 10 units away is still far off after 3 seconds, so the speed
    // is read in the middle of the walk.
    EXPECT_NEAR(glm::length(agent->velocity()), 1.0f, 0.05f);
    EXPECT_NEAR(agent->position().x, 3.0f, 0.35f);  // a crowd agent loses a little getting going
}

TEST_P(PathAgentContract, DisablingDropsTheWalkAndItsHook) {
    auto agent = world->CreateAgent({0.0f, 0.0f, 0.0f});
    int arrivals = 0;
    agent->SetArrivalHook([&] { ++arrivals; });
    agent->SetDestination({3.0f, 0.0f, 0.0f});
    Run(0.5f);
    agent->SetEnabled(false);
    EXPECT_FALSE(agent->hasDestination());
    EXPECT_EQ(agent->pathStatus(), PathStatus::None);
    // Enabling again does not bring the old order back: the agent stays without an arrival for the
    // next 4 seconds.
    agent->SetEnabled(true);
    Run(4.0f);
    EXPECT_EQ(arrivals, 0);
    EXPECT_FALSE(agent->reachedDestination());
}

TEST_P(PathAgentContract, TeleportMidWalkGoesOnFromTheNewPlace) {
    auto agent = world->CreateAgent({0.0f, 0.0f, 0.0f});
    int arrivals = 0;
    agent->SetArrivalHook([&] { ++arrivals; });
    agent->SetDestination({5.0f, 0.0f, 0.0f});
    Run(0.5f);
    agent->Teleport({-4.0f, 0.0f, 2.0f});
    // The new position can be read straight after the call, before any update.
    EXPECT_FLOAT_EQ(agent->position().x, -4.0f);
    EXPECT_FLOAT_EQ(agent->position().z, 2.0f);
    // Moved in the middle of a walk, the agent keeps its order and walks the roughly 9.2 units
    // from the new place.
    EXPECT_TRUE(agent->hasDestination());
    ASSERT_TRUE(RunUntil([&] { return arrivals > 0; }, 10.0f));
    EXPECT_NEAR(agent->position().x, 5.0f, 0.25f);
}

TEST_P(PathAgentContract, TeleportAfterArrivalStandsAtTheNewPlace) {
    auto agent = world->CreateAgent({0.0f, 0.0f, 0.0f});
    int arrivals = 0;
    agent->SetArrivalHook([&] { ++arrivals; });
    agent->SetDestination({2.0f, 0.0f, 0.0f});
    ASSERT_TRUE(RunUntil([&] { return arrivals > 0; }, 5.0f));
    agent->Teleport({-4.0f, 0.0f, 2.0f});
    // Unlike a teleport during a walk, this one ends the order. Otherwise the agent would walk
    // back, or count as arrived somewhere it no longer is.
    EXPECT_FALSE(agent->hasDestination());
    EXPECT_FALSE(agent->reachedDestination());
    Run(1.0f);
    EXPECT_EQ(arrivals, 1);
    EXPECT_NEAR(agent->position().x, -4.0f, 1e-3f);
    EXPECT_NEAR(agent->position().z, 2.0f, 1e-3f);
}

TEST_P(PathAgentContract, HookMayDestroyItsAgent) {
    std::unique_ptr<PathAgent> agent = world->CreateAgent({0.0f, 0.0f, 0.0f});
    auto other = world->CreateAgent({0.0f, 0.0f, 3.0f});
    int arrivals = 0;
    agent->SetArrivalHook([&] {
        // Counts before the reset, because the reset may destroy this lambda along with the agent,
        // and its captures must not be used after that.
        ++arrivals;
        agent.reset();
    });
    agent->SetDestination({2.0f, 0.0f, 0.0f});
    other->SetDestination({2.0f, 0.0f, 3.0f});
    Run(3.0f);
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(agent, nullptr);
    // The other agent walks in the same world at the same time, so it shows that the update goes
    // on properly after an agent disappears from inside it.
    EXPECT_TRUE(other->reachedDestination());
}

// A walk ends one way or the other: at the destination, or given up once it has gone the give-up
// time without getting anywhere. An agent told to stand still is not giving up.
TEST_P(PathAgentContract, AWalkThatGetsNowhereGivesUpOnceAfterTheGiveUpTime) {
    // One walk and whether it should end in failure. A speed of 0 is the agent told to stand.
    struct Case {
        const char* name;
        glm::vec3 destination;
        float speed;
        bool fails;
    };
    // The long walk is about 21.2 units at 1 unit per second. It lasts far longer than the give-up
    // time but fits in the 25 seconds simulated, so time alone must not end a walk that makes
    // progress.
    const Case cases[] = {
        {"off the ground", {100.0f, 0.0f, 100.0f}, 2.0f, true},
        {"a long walk", {15.0f, 0.0f, 15.0f}, 1.0f, false},
        {"told to stand", {10.0f, 0.0f, 0.0f}, 0.0f, false},
    };
    for (const Case& c : cases) {
        auto agent = world->CreateAgent({0.0f, 0.0f, 0.0f});
        // The expected failure time below is written as 5 seconds, so a changed default should
        // stop the test here.
        ASSERT_FLOAT_EQ(agent->settings().giveUpTime, 5.0f);
        int arrivals = 0, failures = 0;
        float failedAt = -1.0f, clock = 0.0f;
        agent->SetArrivalHook([&] { ++arrivals; });
        agent->SetFailureHook([&] {
            ++failures;
            // The clock moves on after the update, so this is the time at which the failing frame
            // began.
            failedAt = clock;
        });
        agent->SetMaxSpeed(c.speed);
        agent->SetDestination(c.destination);
        for (; clock < 25.0f; clock += kFrame) world->Update(kFrame);
        EXPECT_EQ(failures, c.fails ? 1 : 0) << c.name;
        EXPECT_EQ(agent->walkFailed(), c.fails) << c.name;
        // Standing still gives neither an arrival nor a failure; only the long walk arrives.
        EXPECT_EQ(arrivals, c.fails || c.speed == 0.0f ? 0 : 1) << c.name;
        if (c.fails) {
            // The destination is hopeless from the start, yet the hook waits out the full give-up
            // time. Three frames, 0.1 s, are allowed for rounding and frame order.
            EXPECT_NEAR(failedAt, 5.0f, 3 * kFrame) << c.name;
            EXPECT_LT(std::hypot(agent->position().x, agent->position().z), 0.1f) << c.name << ": it stands where it was";
            // The next order is a walk of its own.
            agent->SetDestination({3.0f, 0.0f, 0.0f});
            EXPECT_FALSE(agent->walkFailed());
            ASSERT_TRUE(RunUntil([&] { return arrivals > 0; }, 5.0f)) << c.name;
            // The earlier failure is not reported again during the new walk.
            EXPECT_EQ(failures, 1) << c.name;
        }
    }
}

// The parameter doubles as the test name's suffix, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(BothAgents, PathAgentContract, testing::Values("straight", "crowd"),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace engine
