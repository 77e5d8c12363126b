#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/nav/CrowdWatch.h"
#include "engine/nav/NavMeshWorld.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 30.0f;
constexpr float kDegree = 0.0174532925f;

// A walker at top speed 2, heading `degrees` (0: +z, 90: +x), at `position`, walking to `end`.
CrowdWatch::Sample Walking(float degrees, glm::vec3 position = {0.0f, 0.0f, 0.0f}, glm::vec3 end = {0.0f, 0.0f, 50.0f}) {
    CrowdWatch::Sample s;
    s.position = position;
    s.velocity = {2.0f * std::sin(degrees * kDegree), 0.0f, 2.0f * std::cos(degrees * kDegree)};
    s.end = end;
    s.maxSpeed = 2.0f;
    s.radius = 0.3f;
    s.onGround = true;
    s.walking = true;
    return s;
}

// Each case is one agent's frames; the figures it must leave.
TEST(CrowdWatch, CountsTurnsZigzagsStepsBackAndGiveUps) {
    struct Case {
        const char* what;
        std::function<std::vector<CrowdWatch::Sample>()> frames;
        long long sharpTurns, zigzags, backsteps, failures;
        double turnDegrees;
    };
    const Case cases[] = {
        {"straight on",
         [] { return std::vector<CrowdWatch::Sample>(10, Walking(0.0f)); }, 0, 0, 0, 0, 0.0},
        {"a steady curve turns but does not zigzag",
         [] {
             std::vector<CrowdWatch::Sample> f;
             for (int i = 0; i < 10; ++i) f.push_back(Walking(5.0f * static_cast<float>(i)));
             return f;
         },
         0, 0, 0, 0, 45.0},
        {"left, right, left, right",
         [] {
             std::vector<CrowdWatch::Sample> f;
             for (int i = 0; i < 5; ++i) f.push_back(Walking(i % 2 ? 4.0f : 0.0f));
             return f;
         },
         0, 3, 0, 0, 16.0},
        {"one sharp turn",
         [] { return std::vector<CrowdWatch::Sample>{Walking(0.0f), Walking(90.0f)}; }, 1, 0, 0, 0, 90.0},
        {"standing still is no heading",
         [] {
             CrowdWatch::Sample still = Walking(0.0f);
             still.velocity = {0.0f, 0.0f, 0.1f};  // under a quarter of the top speed
             return std::vector<CrowdWatch::Sample>{Walking(0.0f), still, Walking(90.0f)};
         },
         0, 0, 0, 0, 0.0},
        {"back and forth by the end of the walk",
         [] {
             const glm::vec3 end{0.0f, 0.0f, 10.0f};
             std::vector<CrowdWatch::Sample> f;
             for (float z : {8.0f, 9.2f, 9.5f, 9.4f, 9.7f, 9.6f, 9.9f})
                 f.push_back(Walking(0.0f, {0.0f, 0.0f, z}, end));
             return f;
         },
         0, 0, 2, 0, 0.0},
        {"a walk that gives up counts once",
         [] {
             CrowdWatch::Sample failed = Walking(0.0f);
             failed.walking = false;
             failed.failed = true;
             return std::vector<CrowdWatch::Sample>{Walking(0.0f), failed, failed, failed};
         },
         0, 0, 0, 1, 0.0},
    };
    for (const Case& c : cases) {
        CrowdWatch watch;
        CrowdWatch::Mark mark;
        for (const CrowdWatch::Sample& s : c.frames()) {
            watch.Frame(kFrame);
            watch.Observe(s, mark, kFrame);
        }
        const CrowdWatch::Figures& f = watch.figures();
        EXPECT_EQ(f.sharpTurns, c.sharpTurns) << c.what;
        EXPECT_EQ(f.zigzags, c.zigzags) << c.what;
        EXPECT_EQ(f.backsteps, c.backsteps) << c.what;
        EXPECT_EQ(f.failures, c.failures) << c.what;
        EXPECT_NEAR(f.turnDegrees, c.turnDegrees, 0.01) << c.what;
    }
}

TEST(CrowdWatch, ClosingInIsTimedFromTheLastMetreToTheArrival) {
    CrowdWatch watch;
    CrowdWatch::Mark mark;
    const glm::vec3 end{0.0f, 0.0f, 10.0f};
    // 0.5 units a frame from z = 7: within a metre from the fifth frame (z = 9) on.
    for (int i = 0; i < 6; ++i) {
        watch.Frame(kFrame);
        watch.Observe(Walking(0.0f, {0.0f, 0.0f, 7.0f + 0.5f * static_cast<float>(i)}, end), mark, kFrame);
    }
    watch.CountArrival(mark);
    // A new walk straight after: arriving far from its end counts no closing in.
    watch.Observe(Walking(0.0f, {0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 30.0f}), mark, kFrame);
    watch.CountArrival(mark);
    const CrowdWatch::Figures& f = watch.figures();
    EXPECT_EQ(f.arrivals, 2);
    EXPECT_EQ(f.approaches, 1);
    EXPECT_NEAR(f.approachSeconds, kFrame, 1e-6);  // the frame from z = 9 to z = 9.5
    EXPECT_NEAR(f.seconds, 6 * kFrame, 1e-6);
    EXPECT_NEAR(f.walkingSeconds, 7 * kFrame, 1e-6);
}

// Pairs with a walker in them touch closer than their two radii, overlap closer than one; two
// guests standing in a line are where the line put them and count neither.
TEST(CrowdWatch, CountsWalkersTouchingAndOverlappingOthers) {
    struct Case {
        float apart;
        bool bothStanding;
        double touching, overlapping;  // pair-frames
    };
    const Case cases[] = {{0.7f, false, 0, 0}, {0.5f, false, 1, 0}, {0.2f, false, 1, 1}, {0.2f, true, 0, 0}};
    for (const Case& c : cases) {
        CrowdWatch watch;
        CrowdWatch::Mark marks[2];
        CrowdWatch::Sample a = Walking(0.0f);
        CrowdWatch::Sample b = Walking(0.0f, {c.apart, 0.0f, 0.0f});
        if (c.bothStanding) a.walking = b.walking = false;
        watch.Frame(kFrame);
        watch.Observe(a, marks[0], kFrame);
        watch.Observe(b, marks[1], kFrame);
        watch.EndFrame();
        EXPECT_NEAR(watch.figures().touchingPairSeconds, c.touching * kFrame, 1e-6) << c.apart;
        EXPECT_NEAR(watch.figures().overlappingPairSeconds, c.overlapping * kFrame, 1e-6) << c.apart;
    }
}

// The world's watch sees the walks its agents make: every arrival the hooks hear of, the
// guests standing on their spots as agents that do not walk.
TEST(CrowdWatch, WatchesTheWorldsAgents) {
    NavMeshWorld world;
    NavMeshSource source;
    source.AddWalkableRect(0.0f, 0.0f, 20.0f, 10.0f);
    ASSERT_TRUE(world.Build(source));
    EXPECT_EQ(world.watch(), nullptr);
    world.SetWatching(true);
    ASSERT_NE(world.watch(), nullptr);

    auto standing = world.CreateCrowdAgent({10.0f, 0.0f, 8.0f});
    standing->SetDestination({10.0f, 0.0f, 8.0f});
    std::vector<std::unique_ptr<CrowdPathAgent>> walkers;
    int arrivals = 0;
    for (int i = 0; i < 3; ++i) {
        const float z = 2.0f + 2.0f * static_cast<float>(i);
        walkers.push_back(world.CreateCrowdAgent({2.0f, 0.0f, z}));
        CrowdPathAgent* walker = walkers.back().get();
        walker->SetArrivalHook([&arrivals, walker, z] {
            // Once back and forth across the yard.
            if (++arrivals <= 3) walker->SetDestination({2.0f, 0.0f, z});
        });
        walker->SetDestination({18.0f, 0.0f, z});
    }
    const int frames = 30 * 40;
    for (int i = 0; i < frames && arrivals < 6; ++i) world.Update(kFrame);
    ASSERT_EQ(arrivals, 6);

    const CrowdWatch::Figures& f = world.watch()->figures();
    EXPECT_EQ(f.arrivals, 6 + 1);  // and the one standing where it was sent
    EXPECT_EQ(f.failures, 0);
    // Four agents all the time, three of them walking 32 units each at up to 2 a second.
    EXPECT_NEAR(f.agentSeconds, 4.0 * f.seconds, 1e-3);
    EXPECT_GT(f.walkingSeconds, 3.0 * 16.0 * 0.9);
    EXPECT_LT(f.walkingSeconds, 3.0 * f.seconds);
    EXPECT_EQ(f.approaches, 6);
    EXPECT_EQ(f.sharpTurns, 0);  // three walkers with room to spare walk straight

    world.SetWatching(false);
    EXPECT_EQ(world.watch(), nullptr);
}

}  // namespace
}  // namespace engine
