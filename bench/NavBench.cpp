#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshWorld.h"

namespace {

using namespace engine;

// A park-sized yard (60 x 40) with a row of buildings and stalls to walk around.
NavMeshSource ParkGround() {
    NavMeshSource source;
    source.AddWalkableRect(0.0f, 0.0f, 60.0f, 40.0f);
    for (int i = 0; i < 6; ++i) {
        const float x = 5.0f + 9.0f * static_cast<float>(i);
        source.AddObstacleBox({x, 0.0f, 8.0f}, {x + 4.0f, 4.0f, 14.0f});
        source.AddObstacleBox({x + 2.0f, 0.0f, 24.0f}, {x + 5.0f, 3.0f, 27.0f});
    }
    return source;
}

// Small, repeatable random numbers, so every run walks the same walks.
struct Lcg {
    std::uint32_t state = 12345u;
    float Next01() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f;
    }
    glm::vec3 PointInYard() { return {1.0f + 58.0f * Next01(), 0.0f, 1.0f + 38.0f * Next01()}; }
};

// One frame (1/30 s) of a crowd whose agents keep walking: each arrival orders the next walk.
void BM_NavCrowdFrame(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    NavMeshWorld world;
    world.Build(ParkGround());
    Lcg random;
    const int count = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<PathAgent>> agents;
    agents.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        agents.push_back(world.CreateAgent(random.PointInYard()));
        PathAgent* agent = agents.back().get();
        agent->SetArrivalHook([agent, &random] { agent->SetDestination(random.PointInYard()); });
        agent->SetDestination(random.PointInYard());
    }
    // Past the first burst of path requests, into steady walking.
    for (int i = 0; i < 60; ++i) world.Update(1.0f / 30.0f);
    for (auto _ : state) world.Update(1.0f / 30.0f);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_NavCrowdFrame)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

// The crowd frame of 100 agents at each avoidance sampling (divisions, rings, depth), with how
// much the walkers turn from frame to frame (jitter, degrees) and how many arrive (progress):
// what the crowd's setting was chosen by. 7 x 2 x 5 is Detour's own.
void BM_NavCrowdAvoidanceSampling(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    NavMeshSettings settings;
    settings.avoidanceDivisions = static_cast<int>(state.range(0));
    settings.avoidanceRings = static_cast<int>(state.range(1));
    settings.avoidanceDepth = static_cast<int>(state.range(2));
    NavMeshWorld world(settings);
    world.Build(ParkGround());
    Lcg random;
    constexpr int kCount = 100;
    std::vector<std::unique_ptr<PathAgent>> agents;
    long long arrivals = 0;
    for (int i = 0; i < kCount; ++i) {
        agents.push_back(world.CreateAgent(random.PointInYard()));
        PathAgent* agent = agents.back().get();
        agent->SetArrivalHook([agent, &random, &arrivals] {
            ++arrivals;
            agent->SetDestination(random.PointInYard());
        });
        agent->SetDestination(random.PointInYard());
    }
    for (int i = 0; i < 60; ++i) world.Update(1.0f / 30.0f);
    std::vector<float> heading(kCount, NAN);  // NAN: not walking last frame
    double turned = 0.0;
    long long turns = 0;
    arrivals = 0;
    long long frames = 0;
    for (auto _ : state) {
        world.Update(1.0f / 30.0f);
        state.PauseTiming();
        ++frames;
        for (int i = 0; i < kCount; ++i) {
            const glm::vec3 v = agents[static_cast<size_t>(i)]->velocity();
            float& last = heading[static_cast<size_t>(i)];
            if (std::hypot(v.x, v.z) < 0.5f) {
                last = NAN;
                continue;
            }
            const float h = std::atan2(v.x, v.z);
            if (!std::isnan(last)) {
                float d = std::abs(h - last);
                if (d > 3.14159265f) d = 6.2831853f - d;
                turned += d;
                ++turns;
            }
            last = h;
        }
        state.ResumeTiming();
    }
    state.counters["jitterDeg"] = turns ? turned / static_cast<double>(turns) * 57.2957795 : 0.0;
    state.counters["arrivalsPerMin"] = frames ? static_cast<double>(arrivals) * 1800.0 / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_NavCrowdAvoidanceSampling)
    ->Args({7, 2, 5})
    ->Args({7, 2, 3})
    ->Args({5, 2, 2})
    ->Args({5, 2, 1})
    ->Args({3, 1, 1})
    ->Unit(benchmark::kMicrosecond);

// Building the navigation mesh of the yard, as when the park scene loads.
void BM_NavMeshBuild(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    const NavMeshSource source = ParkGround();
    for (auto _ : state) {
        NavMeshWorld world;
        benchmark::DoNotOptimize(world.Build(source));
    }
}
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond);

}  // namespace
