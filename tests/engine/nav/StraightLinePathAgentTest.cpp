/*
 * Checks the exact timing of the agent that walks in a straight line, and how its world copes with
 * agents coming and going during an update. The timing tests update an agent directly with fixed
 * steps and compare the frame of arrival with distance divided by speed. The world test lets one
 * agent's arrival hook drop another agent and create a third, then follows the order of the hooks
 * over two updates.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/nav/StraightLineNavWorld.h"
#include "engine/nav/StraightLinePathAgent.h"

namespace engine {
namespace {

struct TimingCase {
    float distance;            // units
    float speed;               // units per second
    float endReachedDistance;  // units
    float dt;                  // seconds per frame
    int arrivalFrame;          // frame (counted from 1) whose update reports the arrival
};

class StraightLineTiming : public testing::TestWithParam<TimingCase> {};

TEST_P(StraightLineTiming, ArrivesWhenTheWalkedTimeCoversTheDistance) {
    const TimingCase c = GetParam();
    PathAgentSettings settings;
    settings.maxSpeed = c.speed;
    settings.endReachedDistance = c.endReachedDistance;
    // Starts away from the origin, so mixing up a position with an offset from the start would
    // show.
    StraightLinePathAgent agent({1.0f, 0.0f, 1.0f}, settings);
    // Stays 0 if the hook does not run, which matches no expected frame since those count from 1.
    int arrivalFrame = 0;
    int frame = 0;
    agent.SetArrivalHook([&] { arrivalFrame = frame; });
    // Diagonal, so both axes take part.
    const float leg = c.distance / std::sqrt(2.0f);
    agent.SetDestination({1.0f + leg, 0.0f, 1.0f + leg});
    // Runs five frames too many, so a late arrival is still seen and a repeated one would
    // overwrite the frame. The counter is declared outside the loop because the hook reads it.
    for (frame = 1; frame <= c.arrivalFrame + 5; ++frame) agent.Update(c.dt);
    EXPECT_EQ(arrivalFrame, c.arrivalFrame);
    const glm::vec3 p = agent.position();
    EXPECT_NEAR(std::hypot(p.x - (1.0f + leg), p.z - (1.0f + leg)), 0.0f, c.endReachedDistance + 1e-3f);
}

// At 3 units per second, 33 frames of 0.1 s cover 9.9 of 10 units, so frame 34 arrives. Stopping 1
// unit short leaves 9 units, 4.5 s at speed 2, which is frame 45. Float steps need not add up to
// exactly 5 s, but rounding must not cost an extra frame.
INSTANTIATE_TEST_SUITE_P(Walks, StraightLineTiming,
                         testing::Values(TimingCase{10.0f, 2.0f, 0.0f, 0.1f, 50},     // exactly 5 s
                                         TimingCase{10.0f, 2.0f, 0.0f, 1.0f / 30.0f, 150},
                                         TimingCase{10.0f, 3.0f, 0.0f, 0.1f, 34},     // 3.33 s: the frame after
                                         TimingCase{10.0f, 2.0f, 1.0f, 0.1f, 45},     // stops 1 unit short
                                         TimingCase{0.0f, 2.0f, 0.0f, 0.1f, 1},       // already there
                                         TimingCase{1.0f, 2.0f, 0.0f, 5.0f, 1}));     // one long frame

TEST(StraightLineAgent, SpeedChangeMidWalkChangesTheRemainingTime) {
    StraightLinePathAgent agent({0.0f, 0.0f, 0.0f});
    agent.SetMaxSpeed(2.0f);
    agent.SetDestination({10.0f, 0.0f, 0.0f});
    for (int i = 0; i < 10; ++i) agent.Update(0.1f);  // 2 units
    agent.SetMaxSpeed(4.0f);
    int frames = 0;
    // The limit turns an agent that does not arrive into a failed test instead of an endless loop.
    while (!agent.reachedDestination() && frames < 100) {
        agent.Update(0.1f);
        ++frames;
    }
    EXPECT_EQ(frames, 20);  // 8 units at 4 per second
}

TEST(StraightLineNavWorld, UpdatesAgentsInOrderAndHooksMayMakeAndDropAgents) {
    StraightLineNavWorld world;
    auto first = world.CreateStraightLineAgent({0.0f, 0.0f, 0.0f});
    std::unique_ptr<PathAgent> second = world.CreateAgent({0.0f, 0.0f, 5.0f});
    std::unique_ptr<PathAgent> made;
    std::string order;
    first->SetArrivalHook([&] {
        order += "1";
        // Drops an agent whose turn is still to come in this same update; it must be skipped, not
        // called.
        second.reset();
        made = world.CreateAgent({0.0f, 0.0f, 0.0f});
        made->SetArrivalHook([&] { order += "m"; });
        // The new agent is already at its destination, but its arrival has to wait for the next
        // update.
        made->SetDestination({0.0f, 0.0f, 0.0f});
    });
    second->SetArrivalHook([&] { order += "2"; });
    first->SetDestination({0.1f, 0.0f, 0.0f});
    second->SetDestination({0.1f, 0.0f, 5.0f});
    world.Update(0.1f);  // both would arrive; the first drops the second
    EXPECT_EQ(order, "1");
    // The first agent and the one made in the hook; the dropped one no longer counts.
    EXPECT_EQ(world.agentCount(), 2);
    world.Update(0.1f);
    EXPECT_EQ(order, "1m");
}

}  // namespace
}  // namespace engine
