#include <benchmark/benchmark.h>

#include <memory>

#include "engine/ads/AdNetwork.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/ProductCatalog.h"
#include "engine/store/Receipt.h"
#include "engine/store/ReceiptValidator.h"
#include "game/services/DefaultProductCatalog.h"

namespace {

using namespace engine;

// Signing one receipt and checking it again, as every purchase and every start does.
void BM_ReceiptSignAndValidate(benchmark::State& state) {
    const ReceiptFields fields{"GooglePlay", "GPA.SIM.000001", "com.parkidle.game", "parkidle.gems.pouch",
                               1700000000000};
    const ReceiptValidator validator("bench-key");
    for (auto _ : state) {
        const std::string receipt = Receipt::Create(fields, "bench-key");
        benchmark::DoNotOptimize(validator.Validate(receipt).valid);
    }
}
BENCHMARK(BM_ReceiptSignAndValidate);

// Reading the gem-pack catalogue, once per start.
void BM_ParseProductCatalog(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    for (auto _ : state)
        benchmark::DoNotOptimize(ProductCatalog::FromJson(game::DefaultProductCatalog::Json()).size());
}
BENCHMARK(BM_ParseProductCatalog);

// A whole rewarded ad, load to close, in headless frames: what a balance run pays per ad watched.
void BM_RewardedAdCycle(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Engine engine;
    AdsConfig config;
    config.autoWatch = true;
    AdNetwork& network = engine.AddSystem<AdNetwork>(AdNetwork::kOrder, config);
    network.SetRaiseEventsOnMainThread(true);
    int rewards = 0;
    for (auto _ : state) {
        std::shared_ptr<RewardedAd> ad;
        network.LoadRewardedAd(config.rewardedUnitId, AdRequest{}.AddKeyword(config.keyword),
                               [&](std::shared_ptr<RewardedAd> loaded, const LoadAdError*) { ad = loaded; });
        engine.RunSeconds(1.0);
        ad->Show([&](const Reward&) { ++rewards; });
        engine.RunSeconds(5.1);
    }
    benchmark::DoNotOptimize(rewards);
}
BENCHMARK(BM_RewardedAdCycle);

}  // namespace
