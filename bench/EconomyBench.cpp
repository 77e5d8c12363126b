#include <benchmark/benchmark.h>

#include "game/data/AreaDataManager.h"
#include "game/data/StGateUpgradeTable.h"
#include "game/economy/IdleNumber.h"

namespace {

using game::IdleNumber;

// Typical gold amounts: a balance in the millions and a sale of a few hundred.
void IdleNumberAdd(benchmark::State& state) {
    const IdleNumber balance(2.75, 6);
    for (auto _ : state) {
        IdleNumber gold = balance;
        IdleNumber sale(350, 0);
        benchmark::DoNotOptimize(gold);
        IdleNumber result = gold + sale;
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(IdleNumberAdd);

// The wallet's pattern: each sale is added to the result of the previous one, so the additions
// cannot overlap and the time is the full latency of one addition.
void IdleNumberAddChained(benchmark::State& state) {
    IdleNumber gold(2.75, 6);
    for (auto _ : state) {
        IdleNumber sale(350, 0);
        benchmark::DoNotOptimize(gold);
        gold = gold + sale;
        benchmark::DoNotOptimize(gold);
        if (gold.Exp > 9) gold = IdleNumber(2.75, 6);
    }
}
BENCHMARK(IdleNumberAddChained);

void IdleNumberMultiply(benchmark::State& state) {
    const IdleNumber price(1.43, 4);
    const IdleNumber bonus(1.15, 0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(price);
        IdleNumber result = price * bonus;
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(IdleNumberMultiply);

void IdleNumberCompare(benchmark::State& state) {
    const IdleNumber gold(2.75, 6);
    const IdleNumber cost(9.8, 4);
    for (auto _ : state) {
        benchmark::DoNotOptimize(gold);
        bool affordable = gold > cost;
        benchmark::DoNotOptimize(affordable);
    }
}
BENCHMARK(IdleNumberCompare);

void IdleNumberToString(benchmark::State& state) {
    for (auto _ : state) {
        IdleNumber gold(1234567.0, 0);
        benchmark::DoNotOptimize(gold);
        std::string text = gold.ToString();
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(IdleNumberToString);

// A purchase reads the next level's row; levels cycle so the probe is not a constant.
void TableLookUp(benchmark::State& state) {
    int level = 1;
    for (auto _ : state) {
        const game::StGateUpgrade* row = game::StGateUpgradeTable::getStGateUpgradeByID(level);
        benchmark::DoNotOptimize(row);
        level = level == 48 ? 1 : level + 1;
    }
}
BENCHMARK(TableLookUp);

// The area look-up the upgrade panels call: area choice, row probe and the amount built from the pair.
void AreaFoodPriceLookUp(benchmark::State& state) {
    int level = 1;
    for (auto _ : state) {
        IdleNumber price = game::AreaDataManager::GetFoodPrice(level % 3, level);
        benchmark::DoNotOptimize(price);
        level = level == 26 ? 1 : level + 1;
    }
}
BENCHMARK(AreaFoodPriceLookUp);

}  // namespace
