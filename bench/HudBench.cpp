#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Resources.h"
#include "game/economy/GoldManager.h"
#include "game/economy/UserLevel.h"
#include "game/hud/UIManager.h"
#include "game/scenes/HudLayout.h"
#include "game/scenes/ParkScene.h"

namespace {

// The HUD of the park scene on a phone-sized screen, with the wallet and the level behind it.
struct HudWorld {
    engine::Engine engine;
    game::ParkSceneRefs refs;
    HudWorld() {
        engine::Log::SetConsoleEnabled(false);
        engine::Screen::ResetToDefaults();
        engine.AddSystem<engine::InputSystem>(engine::InputSystem::kOrder);
        engine.AddSystem<engine::EventSystem>(engine::EventSystem::kOrder);
        engine::GameObject::Create("Wallet").AddComponent<game::GoldManager>();
        engine::GameObject::Create("Level").AddComponent<game::UserLevel>().Init(1, 0);
    }
    ~HudWorld() { engine::Resources::Clear(); }
};

// Building the whole HUD: top bar, boost column, zones, the three popups and the shop's items.
void BM_BuildHudLayout(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            HudWorld world;
            state.ResumeTiming();
            game::BuildHudLayout(world.refs);
            benchmark::DoNotOptimize(world.refs.hud.uiManager);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildHudLayout)->Unit(benchmark::kMillisecond);

// One frame of play with both boosts and the wheel's lock counting down, the idle-money reward
// travelling and the wallet's gold text changing every frame.
void BM_HudFrameWithBoostsRunning(benchmark::State& state) {
    HudWorld world;
    game::BuildHudLayout(world.refs);
    game::UIManager& hud = *world.refs.hud.uiManager;
    world.engine.Step(1.0 / 30.0);
    hud.UpdateTimer();
    hud.OnClickX2Price(600);
    hud.OnBoostGameSpeed(600);
    hud.TriggerLuckyWheelCD(36000);
    world.engine.RunSeconds(11);  // the reward's rest is over: it travels
    for (auto _ : state) {
        game::GoldManager::instance->AddGold(game::IdleNumber(1, 0));
        world.engine.Step(1.0 / 30.0);
    }
}
BENCHMARK(BM_HudFrameWithBoostsRunning)->Unit(benchmark::kMicrosecond);

// The boost column re-arranged with its slides, as each boost starts or ends.
void BM_UpdateUIQueueAnimated(benchmark::State& state) {
    HudWorld world;
    game::BuildHudLayout(world.refs);
    game::UIManager& hud = *world.refs.hud.uiManager;
    world.engine.Step(1.0 / 30.0);
    bool money = false;
    for (auto _ : state) {
        money = !money;
        hud.remainingMoneyBoostCountdownTime = money ? 60.0f : 0.0f;
        hud.UpdateUIQueue(false);
        world.engine.Step(1.0 / 30.0);
    }
}
BENCHMARK(BM_UpdateUIQueueAnimated)->Unit(benchmark::kMicrosecond);

}  // namespace
