#include <benchmark/benchmark.h>

#include "game/insight/FlowModel.h"
#include "game/insight/ParkInsight.h"
#include "game/insight/UpgradeAdvisor.h"

namespace {

using namespace game;

// The levels of a park at player level 47 with China and Mexico open, as the automatic player
// left it: three booths, bigger stalls.
ParkFlow MidGamePark() {
    ParkFlow park;
    GateLevel& g = park.gate.levels;
    g.transportSpeedLvl = 21;
    g.transportSizeLvl = 7;
    g.boothLineLvl = 19;
    g.boothCdTimeLvl = {31, 31, 31};
    g.boothPriceLvl = {32, 32, 32};
    g.boothEvolveLvl = {1, 1, 1};
    g.decorlvl = {6, 3, 4};
    const int levels[3][6] = {{20, 15, 20, 11, 16, 6}, {19, 14, 13, 11, 16, 6}, {7, 6, 7, 4, 2, 1}};
    for (int id = 0; id < 3; ++id) {
        AreaFlow& a = park.areas[static_cast<std::size_t>(id)];
        const int* l = levels[id];
        a.id = id;
        a.open = true;
        a.levels.foodPriceLvl = l[0];
        a.levels.stallCdTimeLvl = l[1];
        a.levels.stallLvl = l[2];
        a.levels.customerSpeedLvl = l[3];
        a.levels.stallQueueSizeLvl = l[4];
        a.levels.decorlvl = {l[5], 1, 1, 1};
    }
    park.calibration.staySeconds = 60.0;
    park.calibration.mostGuests = 100;
    return park;
}

// One run of the flow model: the park's income from its levels.
void BM_FlowModelRun(benchmark::State& state) {
    const ParkFlow park = MidGamePark();
    const double income = FlowModel::Run(park).totalIncome;
    if (!(income > 0.0)) state.SkipWithError("the park earns nothing: its levels are off the tables");
    for (auto _ : state) benchmark::DoNotOptimize(FlowModel::Run(park).totalIncome);
    state.counters["incomePerSecond"] = income;
}
BENCHMARK(BM_FlowModelRun);

// What the advice costs each time it is worked out: the fit of the food queues' room (here at
// its most runs: no factor ever matches) and every upgrade of the gate and three areas, each with
// the model run after it (and the levels ahead for the booth line and the stalls).
// The game works it out at most every ParkInsight::kAdviceSeconds and after each purchase.
void BM_AdviceOptionsMidGame(benchmark::State& state) {
    const ParkFlow park = MidGamePark();
    std::size_t options = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FlowModel::FitQueueRoom(park, -1.0));
        const std::vector<UpgradeChoice> list = UpgradeAdvisor::Options(park, 47);
        options = list.size();
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["options"] = static_cast<double>(options);
    state.counters["runsPerMinute"] = 60.0 / ParkInsight::kAdviceSeconds;
}
BENCHMARK(BM_AdviceOptionsMidGame)->Unit(benchmark::kMicrosecond);

}  // namespace
