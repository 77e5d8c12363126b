/*
 * Times three basic costs of the engine core: updating many components, resuming many coroutines
 * and raising an event. The two frame benchmarks build their load first and then time whole engine
 * steps, reporting per item.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {

using namespace engine;

struct Idle : Component {
    int ticks = 0;
    void Update() override { ++ticks; }
};

struct Sleeper : Component {
    // Never finishes, so the same routines stay waiting however many iterations the benchmark
    // runs.
    Routine Loop() {
        while (true) co_await NextFrame{};
    }
};

// One frame of 10,000 updating components spread over 1,000 objects; reported per component.
void BM_FrameWithIdleComponents(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Engine engine;
    const int count = static_cast<int>(state.range(0));
    // The count must be a multiple of ten, or the items reported below exceed the components made;
    // 10,000 gives 1,000 objects with ten each.
    for (int i = 0; i < count / 10; ++i) {
        GameObject& o = GameObject::Create("o");
        for (int k = 0; k < 10; ++k) o.AddComponent<Idle>();
    }
    engine.Step(1.0 / 30.0);
    for (auto _ : state) engine.Step(1.0 / 30.0);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithIdleComponents)->Arg(10000);

// One frame in which every one of 10,000 routines resumes once.
void BM_ResumeWaitingRoutines(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Engine engine;
    const int count = static_cast<int>(state.range(0));
    Sleeper& host = GameObject::Create("host").AddComponent<Sleeper>();
    for (int i = 0; i < count; ++i) host.StartCoroutine(host.Loop());
    for (auto _ : state) engine.Step(1.0 / 30.0);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ResumeWaitingRoutines)->Arg(10000);

// An event's owner, the one that may raise it.
struct Raiser {
    Event<Raiser> event;
    void Raise() { event.Invoke(); }
};

void BM_RaiseEventTenSubscribers(benchmark::State& state) {
    Raiser raiser;
    int hits = 0;
    // Declared after the raiser and the counter, so the connections are destroyed first, while the
    // event and the captured counter still exist.
    std::vector<ScopedConnection> connections;
    for (int i = 0; i < 10; ++i) connections.push_back(raiser.event.Subscribe([&hits] { ++hits; }));
    for (auto _ : state) {
        raiser.Raise();
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_RaiseEventTenSubscribers);

}  // namespace
