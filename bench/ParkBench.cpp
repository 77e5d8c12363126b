#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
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

namespace {

using namespace game;

constexpr double kFrame = 1.0 / 30.0;

// The park scene's own parts on a headless engine with the navigation-mesh crowd.
struct ParkWorld {
    engine::Engine engine{engine::EngineConfig{7}};
    ParkSceneRefs scene;

    ParkWorld() {
        engine::Log::SetConsoleEnabled(false);
        engine.AddSystem<engine::NavSystem>(engine::NavSystem::kOrder, engine::NavSystem::Mode::NavMesh);
        engine::GameObject::Create("gold").AddComponent<GoldManager>();
        engine::GameObject::Create("level").AddComponent<UserLevel>();
        BuildParkLayout(scene);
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

// One frame of the park with 100 guests out of the pool walking about (each arrival orders the
// next walk): the crowd, the guests' path agents, animators, look and the rest of the park.
void BM_ParkFrameHundredWalkingGuests(benchmark::State& state) {
    ParkWorld world;
    ParkRefs& park = world.park();
    park.booths[0]->waitingQueue->spawnAiOnStart = false;
    park.areas[0].queue->spawnAiOnStart = false;
    world.engine.Step(kFrame);
    for (int i = 0; i < 100; ++i) {
        engine::GameObject* npc = park.pool->GetNPC();
        npc->transform().SetPosition(SomewhereInThePark());
        npc->SetActive(true);
        WalkOn(*npc->GetComponent<MyAIPath>());
    }
    for (int i = 0; i < 60; ++i) world.engine.Step(kFrame);  // past the first burst of path requests
    for (auto _ : state) world.engine.Step(kFrame);
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_ParkFrameHundredWalkingGuests)->Unit(benchmark::kMicrosecond);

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
