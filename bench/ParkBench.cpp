#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "DetourCrowd.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/nav/CrowdPathAgent.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/nav/NavSystem.h"
#include "game/economy/GoldManager.h"
#include "game/economy/UserLevel.h"
#include "game/park/Booth.h"
#include "game/park/MyAIPath.h"
#include "game/park/ObjectsPool.h"
#include "game/park/Stall.h"
#include "game/park/Transportation.h"
#include "game/park/WaitingQueue1.h"
#include "game/scenes/ParkLayout.h"
#include "game/scenes/ParkScene.h"
#include "game/scenes/ParkSettings.h"

namespace {

using namespace game;

constexpr double kFrame = 1.0 / 30.0;

// The park scene's own parts on a headless engine, with the navigation-mesh crowd or the
// simulator's straight-line mover, and room for `mostGuests` guests.
struct ParkWorld {
    engine::Engine engine{engine::EngineConfig{7}};
    ParkSceneRefs scene;

    explicit ParkWorld(engine::NavSystem::Mode mode = engine::NavSystem::Mode::NavMesh,
                       int mostGuests = ParkSettings::kDefaultMostGuests) {
        engine::Log::SetConsoleEnabled(false);
        engine::NavMeshSettings nav;
        nav.maxAgents = std::max(nav.maxAgents, mostGuests + 64);
        engine.AddSystem<engine::NavSystem>(engine::NavSystem::kOrder, mode, nav);
        engine::GameObject::Create("gold").AddComponent<GoldManager>();
        engine::GameObject::Create("level").AddComponent<UserLevel>();
        ParkSettings::SetMostGuests(mostGuests);
        BuildParkLayout(scene);
        ParkSettings::SetMostGuests(ParkSettings::kDefaultMostGuests);
    }
    ParkRefs& park() { return scene.park; }
};

// A random walk target on the park's paved ground.
glm::vec3 SomewhereInThePark() {
    return {engine::Random::Range(-6.0f, 4.0f), 0.0f, engine::Random::Range(-35.0f, 22.0f)};
}

void WalkOn(MyAIPath& guest) {
    MyAIPath* g = &guest;
    guest.MoveTo(SomewhereInThePark(), [g] { WalkOn(*g); });
}

// Takes `count` guests out of the pool, each walking from somewhere in the park to somewhere
// else, and every arrival ordering the next walk.
void SendGuestsWalking(ParkWorld& world, int count) {
    ParkRefs& park = world.park();
    park.booths[0]->waitingQueue->spawnAiOnStart = false;
    park.areas[0].queue->spawnAiOnStart = false;
    world.engine.Step(kFrame);
    for (int i = 0; i < count; ++i) {
        engine::GameObject* npc = park.pool->GetNPC();
        if (!npc) break;
        npc->transform().SetPosition(SomewhereInThePark());
        npc->SetActive(true);
        WalkOn(*npc->GetComponent<MyAIPath>());
    }
    for (int i = 0; i < 60; ++i) world.engine.Step(kFrame);  // past the first burst of path requests
}

// One frame of the park with 100 guests out of the pool walking about (each arrival orders the
// next walk): the crowd, the guests' path agents, animators, look and the rest of the park.
void BM_ParkFrameHundredWalkingGuests(benchmark::State& state) {
    ParkWorld world;
    SendGuestsWalking(world, 100);
    for (auto _ : state) world.engine.Step(kFrame);
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_ParkFrameHundredWalkingGuests)->Unit(benchmark::kMicrosecond);

// Detour on its own with the same mesh and agents as the frame above: a crowd set up as the
// park's, 100 agents with the guests' parameters walking the same kind of walks, stepped once
// a frame. What the park frame cannot go below; the frame's excess over it is our own cost.
void BM_DetourCrowdFloor(benchmark::State& state) {
    ParkWorld world;
    engine::NavSystem* nav = engine::NavSystem::Current();
    const engine::NavMeshWorld* mesh = nav ? nav->navMeshWorld() : nullptr;
    engine::GameObject* guest = world.park().pool->GetNPC();
    if (!mesh || !mesh->navMesh() || !guest) {
        state.SkipWithError("no park mesh");
        return;
    }
    const engine::PathAgentSettings agent = guest->GetComponent<MyAIPath>()->agentSettings;
    const engine::NavMeshSettings& settings = mesh->settings();
    std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> crowd(dtAllocCrowd(), dtFreeCrowd);
    crowd->init(settings.maxAgents, settings.maxAgentRadius, const_cast<dtNavMesh*>(mesh->navMesh()));
    engine::NavMeshWorld::ConfigureCrowd(*crowd, settings);
    dtNavMeshQuery* query = const_cast<dtNavMeshQuery*>(crowd->getNavMeshQuery());
    const dtQueryFilter* filter = crowd->getFilter(0);
    const float* extents = &settings.queryHalfExtents.x;
    auto nearest = [&](glm::vec3 p, dtPolyRef& ref, glm::vec3& out) {
        ref = 0;
        query->findNearestPoly(&p.x, extents, filter, &ref, &out.x);
        return ref != 0;
    };
    dtCrowdAgentParams params{};
    engine::CrowdPathAgent::WalkingParameters(agent, agent.maxSpeed, params);
    constexpr int kAgents = 100;
    std::vector<glm::vec3> targets(kAgents);
    auto walkOn = [&](int index) {
        dtPolyRef ref = 0;
        glm::vec3 target;
        if (nearest(SomewhereInThePark(), ref, target)) {
            crowd->requestMoveTarget(index, ref, &target.x);
            targets[static_cast<std::size_t>(index)] = target;
        }
    };
    for (int i = 0; i < kAgents; ++i) {
        dtPolyRef ref = 0;
        glm::vec3 start;
        if (!nearest(SomewhereInThePark(), ref, start)) continue;
        const int index = crowd->addAgent(&start.x, &params);
        if (index >= 0) walkOn(index);
    }
    const float arrival = std::max(agent.endReachedDistance, 0.05f);
    auto frame = [&] {
        crowd->update(static_cast<float>(kFrame), nullptr);
        for (int i = 0; i < kAgents; ++i) {
            const dtCrowdAgent* a = crowd->getAgent(i);
            if (!a || !a->active) continue;
            const glm::vec3& t = targets[static_cast<std::size_t>(i)];
            if (std::hypot(a->npos[0] - t.x, a->npos[2] - t.z) <= arrival) walkOn(i);
        }
    };
    for (int i = 0; i < 60; ++i) frame();
    for (auto _ : state) frame();
    state.SetItemsProcessed(state.iterations() * kAgents);
}
BENCHMARK(BM_DetourCrowdFloor)->Unit(benchmark::kMicrosecond);

// One frame of the park with N guests walking about, with the simulator's straight-line mover
// (the fast mode) or with the crowd; the guest limit is raised to N for it.
void BM_ParkFrameWalkingGuests(benchmark::State& state, engine::NavSystem::Mode mode) {
    const int count = static_cast<int>(state.range(0));
    ParkWorld world(mode, count);
    SendGuestsWalking(world, count);
    for (auto _ : state) world.engine.Step(kFrame);
    state.SetItemsProcessed(state.iterations() * count);
    int active = 0;
    for (engine::GameObject* npc : world.park().pool->npcList) active += npc->activeSelf() ? 1 : 0;
    state.counters["activeGuests"] = active;
}
BENCHMARK_CAPTURE(BM_ParkFrameWalkingGuests, straightLine, engine::NavSystem::Mode::StraightLine)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParkFrameWalkingGuests, crowd, engine::NavSystem::Mode::NavMesh)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond);

// Destroying the park with N guests out: every object goes, each in constant time.
void BM_ParkTeardownWithGuests(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<ParkWorld>(engine::NavSystem::Mode::StraightLine, count);
        SendGuestsWalking(*world, count);
        state.ResumeTiming();
        world.reset();
    }
}
BENCHMARK(BM_ParkTeardownWithGuests)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

// Takes up to `count` guests out of the pool, placing and activating each; how many it got.
// Not inlined, so a profile can be limited to it.
[[gnu::noinline]] int SpawnFromPool(ObjectsPool& pool, int count) {
    int spawned = 0;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* npc = pool.GetNPC();
        if (!npc) break;
        npc->transform().SetPosition(SomewhereInThePark());
        npc->SetActive(true);
        ++spawned;
    }
    return spawned;
}

// Spawning N guests out of a pool that has made them once and had them all returned: each
// taken out, placed and activated, as the vehicles and queues do. The pool must find a free
// guest in constant time, however many are out.
void BM_SpawnGuests(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    ParkWorld world(engine::NavSystem::Mode::StraightLine, count);
    ParkRefs& park = world.park();
    park.booths[0]->waitingQueue->spawnAiOnStart = false;
    park.areas[0].queue->spawnAiOnStart = false;
    world.engine.Step(kFrame);
    auto spawn = [&] { return SpawnFromPool(*park.pool, count); };
    auto returnAll = [&] {
        for (engine::GameObject* npc : park.pool->npcList) npc->SetActive(false);
    };
    while (engine::GameObject* npc = park.pool->GetNPC()) npc->SetActive(true);  // made once
    int spawned = 0;
    for (auto _ : state) {
        state.PauseTiming();
        world.engine.Step(kFrame);  // the guests start, as they would between two spawns
        returnAll();
        world.engine.Step(kFrame);
        state.ResumeTiming();
        spawned = spawn();
    }
    state.counters["spawned"] = spawned;
    state.SetItemsProcessed(state.iterations() * spawned);
}
BENCHMARK(BM_SpawnGuests)->Arg(10000)->Unit(benchmark::kMillisecond);

// One frame of the park at full tilt: every booth and area open with their longest lines,
// vehicles of twenty guests and slow service, so the pool's 100 guests are all out: queuing,
// being served, visiting sights or walking.
void BM_ParkFrameFullFlow(benchmark::State& state) {
    ParkWorld world;
    ParkRefs& park = world.park();
    world.engine.Step(kFrame);
    for (Booth* booth : park.booths) {
        booth->gameObject().SetActive(true);
        booth->MaxOutLaneNLine();
        booth->UpdateCDTimer(4.0f);
        booth->UpdateTotalAvailableNextWaitQueueList();
        park.transport->AddWaitingQueue(booth->waitingQueue);
    }
    for (ParkAreaRefs& area : park.areas) {
        area.area->SetActive(true);
        area.stall->UpgradeStall({3, 2, 0, 0}, true);
        area.stall->UpdateStandCdTime(12.0f);
        area.stall->MaxOutLaneNLine();
    }
    park.transport->UpdateMinMaxSpawnAmount({20, 20});
    park.transport->UpdateFrequency(1.0f, 1.0f);
    park.transport->CallTransportation();
    int active = 0;
    for (int i = 0; i < 30 * 240; ++i) world.engine.Step(kFrame);  // until the pool is in full use
    for (auto _ : state) world.engine.Step(kFrame);
    for (engine::GameObject* npc : park.pool->npcList) active += npc->activeSelf() ? 1 : 0;
    state.counters["activeGuests"] = active;
}
BENCHMARK(BM_ParkFrameFullFlow)->Unit(benchmark::kMicrosecond);

// Building the park scene's layout and its navigation mesh, as when the scene loads.
void BM_ParkLayoutBuild(benchmark::State& state) {
    for (auto _ : state) {
        ParkWorld world;
        benchmark::DoNotOptimize(world.park().navMeshBuilt);
    }
}
BENCHMARK(BM_ParkLayoutBuild)->Unit(benchmark::kMillisecond);

}  // namespace
