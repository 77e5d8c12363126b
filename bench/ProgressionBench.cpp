#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Resources.h"
#include "game/economy/GoldManager.h"
#include "game/economy/UserLevel.h"
#include "game/persistence/GameData.h"
#include "game/progression/AreaManager.h"
#include "game/progression/AreaUIButton.h"
#include "game/progression/AreaUILevel.h"
#include "game/progression/AreaUIPrice.h"
#include "game/progression/GateManager.h"
#include "game/scenes/ProgressionLayout.h"

namespace {

using namespace game;

// The scene's upgrade panels with the gate and area records of a mid-game save, no park.
struct Panels {
    Panels() {
        // The profit computation logs its two rates every time.
        engine::Log::SetConsoleEnabled(false);
        gold = &engine::GameObject::Create("GoldManager").AddComponent<GoldManager>();
        gold->currentGold = IdleNumber(2.5, 6);
        engine::GameObject::Create("UserLevel").AddComponent<UserLevel>().Init(30, 0.0f);
        data.gateData.transportSpeedLvl = 12;
        data.gateData.boothLineLvl = 9;
        data.gateData.boothPriceLvl = {14, 9, 1};
        data.japanStall.foodPriceLvl = 15;
        data.japanStall.decorlvl = {3, 2, 2, 1};
        data.chinaStall.isUnlocked = true;
        refs.gateManager = &engine::GameObject::Create("GateManager").AddComponent<GateManager>();
        refs.gateManager->gateLvlData = &data.gateData;
        StallLevel* records[3] = {&data.japanStall, &data.chinaStall, &data.mexicoStall};
        for (int id = 0; id < kAreaCount; ++id) {
            AreaManager& area = engine::GameObject::Create("AreaManager").AddComponent<AreaManager>();
            area.Id = id;
            area.stallLvlData = records[id];
            refs.areaManagers[id] = &area;
        }
        BuildProgressionUi(refs);
        LinkProgressionUi(refs);
    }
    ~Panels() { engine::Resources::Clear(); }

    engine::Engine engine;
    GameData data;
    GoldManager* gold = nullptr;
    ProgressionRefs refs;
};

// What the wallet runs after every sale: every upgrade button of the gate and the three areas.
void BM_UpdateAllUIButtons(benchmark::State& state) {
    Panels panels;
    for (auto _ : state) {
        panels.refs.areaUIButton->UpdateAllUIButtons();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_UpdateAllUIButtons);

// What a purchase refreshes besides the buttons: the level, bonus and price texts of a panel.
void BM_GateAndAreaTexts(benchmark::State& state) {
    Panels panels;
    for (auto _ : state) {
        panels.refs.areaUILevel->UpdateGateUI(panels.data.gateData);
        panels.refs.areaUIPrice->UpdateGatePriceUI(panels.data.gateData);
        panels.refs.areaUILevel->UpdateArealUI(0, panels.data.japanStall);
        panels.refs.areaUIPrice->UpdateArealUI(0, panels.data.japanStall);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_GateAndAreaTexts);

// The gate's profit figure, recomputed at every gate purchase and boost change.
void BM_GateCalculateProfit(benchmark::State& state) {
    Panels panels;
    for (auto _ : state) {
        panels.refs.gateManager->CalculateProfit();
        benchmark::DoNotOptimize(panels.refs.gateManager->currentProfit);
    }
}
BENCHMARK(BM_GateCalculateProfit);

}  // namespace
