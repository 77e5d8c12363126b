// What the start of a run's steady work costs: a sale written through to the save file by the
// wallet (every served guest does it), and one frame of the energy counter while it regenerates
// (it rewrites its stored preferences every frame).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DateTimeText.h"
#include "engine/platform/ManualClock.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Text.h"
#include "game/economy/Energy.h"
#include "game/economy/GoldManager.h"
#include "game/hud/UIManager.h"
#include "game/persistence/DataPersistenceManager.h"

namespace {

namespace fs = std::filesystem;

// A data folder of the benchmark's own, with the preferences bound to it.
class BenchData {
public:
    explicit BenchData(const char* name)
        : path_(fs::temp_directory_path() /
                (std::string("parkidle-bench-") + name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(path_);
        fs::create_directories(path_);
        engine::Log::SetConsoleEnabled(false);  // the save system's start-up reports
        engine::DataFolder::SetOverride(path_.string());
        engine::Preferences::Open(path_.string());
    }
    ~BenchData() {
        engine::Preferences::Close();
        engine::DataFolder::ClearOverride();
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }

private:
    fs::path path_;
};

// One sale: the balance grows, the HUD text is made, the save file is rewritten (crash-safe,
// scrambled as the park scene has it; syncs to the disk never fall due here).
void WalletSaleWriteThrough(benchmark::State& state) {
    BenchData data("wallet");
    engine::ManualClock clock;
    engine::Engine engine;
    engine::GameObject& saveObject = engine::GameObject::Create("SaveSystem");
    saveObject.SetActive(false);
    auto& save = saveObject.AddComponent<game::DataPersistenceManager>();
    save.fileName = "bench";
    save.useEncryption = true;
    saveObject.SetActive(true);
    save.dataHandler->durableIntervalSeconds = 1e9;
    save.LoadGame();
    engine::GameObject::Create("HUD").AddComponent<game::UIManager>();
    auto& wallet = engine::GameObject::Create("GoldManager").AddComponent<game::GoldManager>();
    wallet.currentGold = game::IdleNumber(2.75, 6);
    for (auto _ : state) wallet.AddGold(game::IdleNumber(350, 0));
}
BENCHMARK(WalletSaleWriteThrough)->Repetitions(5)->ReportAggregatesOnly(true);

// One frame of a regenerating counter: the restore step, both texts, the countdown and the
// three stored preferences.
void EnergyRegeneratingFrame(benchmark::State& state) {
    BenchData data("energy");
    engine::ManualClock clock;
    engine::Engine engine;
    engine::Preferences::SetInt(game::Energy::kCurrentEnergyKey, 5);
    engine::Preferences::SetString(game::Energy::kNextEnergyTimeKey,
                                   engine::DateTimeText::Format(clock.Now().AddSeconds(1e6)));
    engine::GameObject& canvas = engine::DefaultControls::CreateCanvas("HUD").gameObject();
    auto& energy = engine::GameObject::Create("Energy", &canvas).AddComponent<game::Energy>();
    energy.energyText = &engine::DefaultControls::CreateText("Count", &canvas, "");
    energy.energyText2 = &engine::DefaultControls::CreateText("CountShop", &canvas, "");
    energy.timerText = &engine::DefaultControls::CreateText("Timer", &canvas, "");
    engine.Step(1.0 / 30);
    for (auto _ : state) {
        clock.Advance(1.0 / 30);
        engine.Step(1.0 / 30);
    }
    if (!energy.isRestoring) state.SkipWithError("the counter stopped regenerating");
}
BENCHMARK(EnergyRegeneratingFrame)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
