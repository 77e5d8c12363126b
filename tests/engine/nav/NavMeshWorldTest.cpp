#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshWorld.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

// A footprint in x and z only. Height is ignored, so a point on the roof counts as inside just
// like one on the ground.
struct Box {
    float minX, minZ, maxX, maxZ;
    // Inside, shrunk by `margin` on every side.
    bool Contains(glm::vec3 p, float margin = 0.0f) const {
        // A negative margin grows the box: with -0.2 the building from x 8 to 12 is tested as 7.8
        // to 12.2. The comparisons are strict, so a point exactly on the edge is outside.
        return p.x > minX + margin && p.x < maxX - margin && p.z > minZ + margin && p.z < maxZ - margin;
    }
};

// Leaves out y, so a small height difference between the mesh surface and the ordered point does
// not count as distance.
float Horizontal(glm::vec3 a, glm::vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Runs frames until `done`; true when done within `seconds`.
bool RunUntil(NavMeshWorld& world, const std::function<bool()>& done, float seconds,
              const std::function<void()>& eachFrame = [] {}) {
    // The condition is checked before each step, so one that already holds costs no frame, and
    // once more after the last step. `eachFrame` runs after the update and so sees the positions
    // that step produced.
    for (float t = 0.0f; t < seconds; t += kFrame) {
        if (done()) return true;
        world.Update(kFrame);
        eachFrame();
    }
    return done();
}

// A yard of 20 x 10 with a tall building in the middle and, out of reach, an island.
class NavMeshWorldTest : public testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so the tests can rely on a mesh
    // being there. The island starts 10 units beyond the yard's edge at x = 20, with no ground in
    // between.
    void SetUp() override {
        NavMeshSource source;
        source.AddWalkableRect(0.0f, 0.0f, 20.0f, 10.0f);
        source.AddWalkableRect(30.0f, 0.0f, 35.0f, 5.0f);
        source.AddObstacleBox({building.minX, 0.0f, building.minZ}, {building.maxX, 6.0f, building.maxZ});
        ASSERT_TRUE(world.Build(source));
    }

    // Spans x 8 to 12 and z 2 to 8, which leaves a passage 2 units wide on either side of it in
    // the 10 deep yard.
    const Box building{8.0f, 2.0f, 12.0f, 8.0f};
    NavMeshWorld world;
};

TEST_F(NavMeshWorldTest, ObstacleLeavesNoWalkableGroundInsideOrOnTop) {
    EXPECT_GT(world.polygonCount(), 0);
    // From the middle of the building, on the ground and on its roof, the nearest walkable
    // point is outside it, on the ground.
    for (float y : {0.0f, 6.0f}) {
        const std::optional<glm::vec3> nearest = world.FindNearestPoint({10.0f, y, 5.0f});
        if (!nearest) continue;  // nothing within reach is as good
        EXPECT_FALSE(building.Contains(*nearest)) << "y " << y;
        // The tolerance allows for the mesh not lying exactly at 0, yet is far too small for a
        // point on the 6 unit high roof to pass.
        EXPECT_NEAR(nearest->y, 0.0f, 0.2f);
    }
}

TEST_F(NavMeshWorldTest, WalksAroundTheObstacleToTheTarget) {
    auto agent = world.CreateCrowdAgent({2.0f, 0.0f, 5.0f});
    int arrivals = 0;
    agent->SetArrivalHook([&] { ++arrivals; });
    // The straight line at z = 5 runs through the middle of the building, so an agent that ignored
    // the obstacle would be caught by the check made each frame.
    agent->SetDestination({18.0f, 0.0f, 5.0f});
    bool enteredBuilding = false;
    const bool arrived = RunUntil(
        world, [&] { return arrivals > 0; }, 30.0f,
        // The agent's centre keeps most of its radius away from the walls.
        [&] { enteredBuilding = enteredBuilding || building.Contains(agent->position(), -0.2f); });
    ASSERT_TRUE(arrived);
    EXPECT_FALSE(enteredBuilding);
    EXPECT_EQ(agent->pathStatus(), PathStatus::Complete);
    EXPECT_LE(Horizontal(agent->position(), {18.0f, 0.0f, 5.0f}), agent->endReachedDistance());

    const std::vector<glm::vec3> corners = world.FindPath({2.0f, 0.0f, 5.0f}, {18.0f, 0.0f, 5.0f});
    ASSERT_GE(corners.size(), 3u);  // it has to turn around the building
}

TEST_F(NavMeshWorldTest, UnreachableDestinationEndsAtTheNearestPointAndArrives) {
    LogCapture log;
    auto agent = world.CreateCrowdAgent({2.0f, 0.0f, 2.0f});
    int arrivals = 0;
    agent->SetArrivalHook([&] { ++arrivals; });
    agent->SetDestination({32.0f, 0.0f, 2.0f});  // on the island
    ASSERT_TRUE(RunUntil(world, [&] { return arrivals > 0; }, 30.0f));
    // The condition is never true, so this runs the full 2 seconds. A second arrival for the same
    // order would show up as a count of 2.
    RunUntil(world, [] { return false; }, 2.0f);
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(agent->pathStatus(), PathStatus::Partial);
    // Arrival is judged at the end of the partial path. The ordered point itself is still more
    // than 10 units away.
    EXPECT_TRUE(agent->reachedDestination());
    // The yard ends at x = 20, so this leaves one unit for the agent's radius and its stopping
    // distance.
    EXPECT_GT(agent->position().x, 19.0f);  // at the yard's edge facing the island
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Path partial"));
}

TEST_F(NavMeshWorldTest, SpotAgainstAWallIsAnOrdinaryDestination) {
    LogCapture log;
    auto agent = world.CreateCrowdAgent({3.0f, 0.0f, 5.0f});
    int arrivals = 0;
    agent->SetArrivalHook([&] { ++arrivals; });
    agent->SetDestination({0.05f, 0.0f, 5.0f});  // closer to the yard's edge than the agent radius
    ASSERT_TRUE(RunUntil(world, [&] { return arrivals > 0; }, 10.0f));
    // Having to stop a little beside the ordered point does not make a path partial. That status
    // is for a destination the ground does not connect to, as with the island.
    EXPECT_EQ(agent->pathStatus(), PathStatus::Complete);
    EXPECT_FALSE(log.Contains("Path partial"));
}

TEST_F(NavMeshWorldTest, DestinationFarOffTheGroundFailsClearly) {
    LogCapture log;
    auto agent = world.CreateCrowdAgent({2.0f, 0.0f, 2.0f});
    int arrivals = 0;
    agent->SetArrivalHook([&] { ++arrivals; });
    agent->SetDestination({100.0f, 0.0f, 100.0f});
    // The status is set inside the call; no update has run yet.
    EXPECT_EQ(agent->pathStatus(), PathStatus::Failed);
    EXPECT_FALSE(agent->hasPath());
    RunUntil(world, [] { return false; }, 3.0f);
    EXPECT_EQ(arrivals, 0);
    EXPECT_FALSE(agent->reachedDestination());
    EXPECT_LT(Horizontal(agent->position(), {2.0f, 0.0f, 2.0f}), 0.01f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Path failed: no walkable ground near the destination (100.00, 0.00, 100.00)"));
    // Trying the same place again is not news; another place is.
    agent->SetDestination({100.0f, 0.0f, 100.0f});
    // Three orders, two warnings: the first place is reported once, its repeat stays silent and
    // this new place is reported again.
    agent->SetDestination({-100.0f, 0.0f, 100.0f});
    int failures = 0;
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    // The bool adds 1 or 0.
    for (const engine::LogEntry& entry : log.Entries()) failures += entry.text.rfind("Path failed", 0) == 0;
    EXPECT_EQ(failures, 2);
}

TEST_F(NavMeshWorldTest, AgentPlacedOffTheGroundStandsAndFails) {
    LogCapture log;
    auto agent = world.CreateCrowdAgent({100.0f, 0.0f, 100.0f});
    EXPECT_FALSE(agent->onMesh());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Nav agent is off the walkable ground at (100.00, 0.00, 100.00)"));
    // This destination is on the ground, so the failure comes from where the agent stands.
    agent->SetDestination({5.0f, 0.0f, 5.0f});
    EXPECT_EQ(agent->pathStatus(), PathStatus::Failed);
    RunUntil(world, [] { return false; }, 1.0f);
    EXPECT_FLOAT_EQ(agent->position().x, 100.0f);
}

// Does without the fixture because it needs a world whose first build fails.
TEST(NavMeshWorldBuild, EmptyGroundFailsAndAgentsJoinALaterMesh) {
    LogCapture log;
    NavMeshWorld world;
    EXPECT_FALSE(world.Build(NavMeshSource{}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Nav mesh build failed: no walkable ground"));
    EXPECT_FALSE(world.hasMesh());

    auto agent = world.CreateCrowdAgent({1.0f, 0.0f, 1.0f});
    int arrivals = 0;
    agent->SetArrivalHook([&] { ++arrivals; });
    agent->SetDestination({4.0f, 0.0f, 1.0f});
    world.Update(kFrame);
    // The path has failed for want of a mesh, but the order is kept. Dropping it here would leave
    // the agent standing after the second build.
    EXPECT_EQ(agent->pathStatus(), PathStatus::Failed);

    // The order stands: once there is ground the agent takes it up.
    NavMeshSource ground;
    ground.AddWalkableRect(0.0f, 0.0f, 6.0f, 6.0f);
    ASSERT_TRUE(world.Build(ground));
    // The build itself puts existing agents on the new mesh; no update is needed in between.
    EXPECT_TRUE(agent->onMesh());
    ASSERT_TRUE(RunUntil(world, [&] { return arrivals > 0; }, 10.0f));
    EXPECT_EQ(arrivals, 1);
}

// A wall across a 30 x 20 yard with one gap for a single file of guests; 30 guests ordered
// from the left side to the right.
struct GapScene {
    // Fatal assertions cannot be used in a constructor, so the build result is stored for the test
    // to check. The arrival hooks hold `this`, so a scene must stay where it was constructed.
    GapScene() {
        NavMeshSource source;
        source.AddWalkableRect(0.0f, 0.0f, 30.0f, 20.0f);
        // The two blocks stop at z = 9.4 and 10.6, which leaves a gap 1.2 wide and 2 long.
        source.AddObstacleBox({14.0f, 0.0f, 0.0f}, {16.0f, 2.0f, 9.4f});
        source.AddObstacleBox({14.0f, 0.0f, 10.6f}, {16.0f, 2.0f, 20.0f});
        built = world.Build(source);
        // Five rows of six. Agent 13 is in row 2, column 1: it starts at (3, 9.4) and is sent to
        // (24, 9.4). Everyone's target lies 21 units to the right of the start.
        for (int i = 0; i < 30; ++i) {
            const float row = static_cast<float>(i / 6);
            const float column = static_cast<float>(i % 6);
            auto agent = world.CreateCrowdAgent({2.0f + column, 0.0f, 7.0f + row * 1.2f});
            agent->SetArrivalHook([this] { ++arrivals; });
            agent->SetDestination({23.0f + column, 0.0f, 7.0f + row * 1.2f});
            agents.push_back(std::move(agent));
        }
    }

    // The limits lie 0.1 inside the faces of the blocks, so an agent that only grazes a wall is
    // not counted.
    static bool InWall(glm::vec3 p) { return p.x > 14.1f && p.x < 15.9f && (p.z < 9.3f || p.z > 10.7f); }

    std::vector<glm::vec3> Positions() const {
        std::vector<glm::vec3> out;
        for (const auto& agent : agents) out.push_back(agent->position());
        return out;
    }

    // Declared before the agents so that it is destroyed after them.
    NavMeshWorld world;
    bool built = false;
    std::vector<std::unique_ptr<CrowdPathAgent>> agents;
    int arrivals = 0;
};

TEST(NavMeshNarrowGap, ThirtyAgentsAllGetThrough) {
    GapScene scene;
    ASSERT_TRUE(scene.built);
    bool hitWall = false;
    const bool allArrived = RunUntil(
        scene.world, [&] { return scene.arrivals == 30; }, 180.0f, [&] {
            // Once set, the flag stays set, so a single frame inside the wall fails the test even
            // if the agent comes out again.
            for (const auto& agent : scene.agents) hitWall = hitWall || GapScene::InWall(agent->position());
        });
    EXPECT_TRUE(allArrived) << scene.arrivals << " of 30 arrived";
    EXPECT_FALSE(hitWall);
    // The leftmost targets are at x = 23; passing 20 means being well clear of the wall, which
    // ends at 16.
    for (const auto& agent : scene.agents) EXPECT_GT(agent->position().x, 20.0f);
}

TEST(NavMeshNarrowGap, SameOrdersGiveTheSamePositions) {
    GapScene first;
    GapScene second;
    for (int frame = 0; frame < 300; ++frame) {
        first.world.Update(kFrame);
        second.world.Update(kFrame);
    }
    const std::vector<glm::vec3> a = first.Positions();
    const std::vector<glm::vec3> b = second.Positions();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        // Compared exactly on purpose: the same orders and steps must give the same floats, not
        // merely close ones.
        EXPECT_EQ(a[i].x, b[i].x) << i;
        EXPECT_EQ(a[i].z, b[i].z) << i;
    }
    // The first agent starts at x = 2. Without this check two scenes that both stood still would
    // pass.
    EXPECT_GT(a[0].x, 3.0f);  // they did walk

    // A long frame is the steps it is split into: 0.5 s is ten steps of 0.05 s.
    for (int i = 0; i < 10; ++i) first.world.Update(0.05f);
    second.world.Update(0.5f);
    const std::vector<glm::vec3> stepped = first.Positions();
    const std::vector<glm::vec3> longFrame = second.Positions();
    for (size_t i = 0; i < stepped.size(); ++i) EXPECT_EQ(stepped[i].x, longFrame[i].x) << i;
}

TEST(NavMeshQueue, GuestsOnSlotsStayWhileOthersPass) {
    NavMeshWorld world;
    NavMeshSource source;
    source.AddWalkableRect(0.0f, 0.0f, 20.0f, 16.0f);
    ASSERT_TRUE(world.Build(source));

    // A line across the way, slots closer than two guests' width.
    std::vector<glm::vec3> slots;
    std::vector<std::unique_ptr<CrowdPathAgent>> line;
    for (int i = 0; i < 6; ++i) {
        slots.emplace_back(10.0f, 0.0f, 5.0f + 0.9f * static_cast<float>(i));
        line.push_back(world.CreateCrowdAgent(slots.back()));
        line.back()->SetDestination(slots.back());
    }
    world.Update(kFrame);
    for (const auto& guest : line) ASSERT_TRUE(guest->reachedDestination());

    std::vector<std::unique_ptr<CrowdPathAgent>> walkers;
    int arrivals = 0;
    for (int i = 0; i < 12; ++i) {
        const float z = 4.0f + 0.6f * static_cast<float>(i);
        walkers.push_back(world.CreateCrowdAgent({3.0f, 0.0f, z}));
        walkers.back()->SetArrivalHook([&] { ++arrivals; });
        walkers.back()->SetDestination({17.0f, 0.0f, z});
    }
    float worstDrift = 0.0f;
    // The guests standing in line are still in everyone's way: the walkers steer around them.
    float closest = 100.0f;
    const bool allPassed = RunUntil(
        world, [&] { return arrivals == 12; }, 90.0f, [&] {
            for (size_t i = 0; i < line.size(); ++i) {
                worstDrift = std::max(worstDrift, Horizontal(line[i]->position(), slots[i]));
                for (const auto& walker : walkers)
                    closest = std::min(closest, Horizontal(line[i]->position(), walker->position()));
            }
        });
    EXPECT_TRUE(allPassed) << arrivals << " of 12 passed";
    EXPECT_LT(worstDrift, 0.01f);
    EXPECT_GT(closest, PathAgentSettings{}.radius);  // never more than half overlapping
    for (const auto& guest : line) EXPECT_TRUE(guest->isHeld());
}

// Two groups walking head-on through each other steer around each other: everyone arrives and
// no two ever stand inside each other.
TEST(NavMeshCrowd, GroupsWalkingHeadOnPassWithoutOverlapping) {
    NavMeshWorld world;
    NavMeshSource source;
    source.AddWalkableRect(0.0f, 0.0f, 24.0f, 12.0f);
    ASSERT_TRUE(world.Build(source));
    std::vector<std::unique_ptr<CrowdPathAgent>> agents;
    int arrivals = 0;
    for (int i = 0; i < 5; ++i) {
        const float z = 4.0f + 0.9f * static_cast<float>(i);
        for (float from : {3.0f, 21.0f}) {
            agents.push_back(world.CreateCrowdAgent({from, 0.0f, z}));
            agents.back()->SetArrivalHook([&] { ++arrivals; });
            // Mirrors the start: 3 goes to 21 and 21 to 3. The two agents of a row swap places
            // along the same line and have to give way to pass.
            agents.back()->SetDestination({24.0f - from, 0.0f, z});
        }
    }
    const float radius = PathAgentSettings{}.radius;
    // Larger than any distance possible in the 24 x 12 yard, so the first pair measured replaces
    // it.
    float closest = 100.0f;
    const bool allArrived = RunUntil(
        world, [&] { return arrivals == 10; }, 60.0f, [&] {
            // Starting `j` after `i` measures each pair once and no agent against itself: 45 pairs
            // for 10 agents.
            for (size_t i = 0; i < agents.size(); ++i)
                for (size_t j = i + 1; j < agents.size(); ++j)
                    closest = std::min(closest, Horizontal(agents[i]->position(), agents[j]->position()));
        });
    EXPECT_TRUE(allArrived) << arrivals << " of 10 arrived";
    EXPECT_GT(closest, radius);  // never more than half overlapping
}

}  // namespace
}  // namespace engine
