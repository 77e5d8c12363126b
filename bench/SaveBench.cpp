// What one save costs: the game rewrites the save file after every change of progress, up to
// several times a second. Each benchmark changes the gold before writing, as a sale does.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/DataFolder.h"
#include "game/persistence/DataPersistenceManager.h"
#include "game/persistence/FileDataHandler.h"
#include "game/persistence/GameData.h"
#include "game/persistence/IDataPersistence.h"

namespace {

namespace fs = std::filesystem;

class BenchFolder {
public:
    explicit BenchFolder(const char* name)
        : path_(fs::temp_directory_path() / (std::string("parkidle-bench-") + name + "-" +
                                             std::to_string(::getpid()))) {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~BenchFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    std::string path() const { return path_.string(); }

private:
    fs::path path_;
};

game::GameData TypicalSave() {
    game::GameData data;
    data.playerData.gold = 1234567.891;
    data.playerData.level = 31;
    data.playerData.exp = 123.5f;
    data.gateData.boothPriceLvl = {22, 9, 3};
    data.japanStall.isUnlocked = true;
    data.chinaStall.isUnlocked = true;
    return data;
}

// A wallet-like component that writes its gold into the save.
class BenchWallet : public engine::Component, public game::IDataPersistence {
public:
    double gold = 0;
    void LoadData(game::GameData& data) override { gold = data.playerData.gold; }
    void SaveData(game::GameData& data) override { data.playerData.gold = gold; }
};

// What a sale costs the save system: the component writes its state, the file is rewritten
// crash-safe. Syncs never fall due inside the loop.
void SaveCertainObjEndToEnd(benchmark::State& state) {
    BenchFolder folder("manager");
    engine::DataFolder::SetOverride(folder.path());
    {
        engine::Engine engine;
        engine::GameObject& object = engine::GameObject::Create("SaveSystem");
        object.SetActive(false);
        auto& manager = object.AddComponent<game::DataPersistenceManager>();
        manager.fileName = "save";
        manager.useEncryption = state.range(0) != 0;
        object.SetActive(true);
        manager.dataHandler->durableIntervalSeconds = 1e9;
        auto& wallet = engine::GameObject::Create("wallet").AddComponent<BenchWallet>();
        manager.init();
        for (auto _ : state) {
            wallet.gold += 17.25;
            manager.SaveCertainObj(&wallet);
        }
    }
    engine::DataFolder::ClearOverride();
    state.SetLabel(state.range(0) ? "scrambled" : "plain");
}
BENCHMARK(SaveCertainObjEndToEnd)->Arg(0)->Arg(1)->Repetitions(5)->ReportAggregatesOnly(true);

// Crash-safe write-through, as every change of progress does it; syncs never fall due.
void FileDataHandlerSave(benchmark::State& state) {
    BenchFolder folder("handler");
    game::FileDataHandler handler(folder.path(), "save0", state.range(0) != 0);
    handler.durableIntervalSeconds = 1e9;
    game::GameData data = TypicalSave();
    handler.Save(data);
    for (auto _ : state) {
        data.playerData.gold += 17.25;
        handler.Save(data);
    }
    state.SetLabel(state.range(0) ? "scrambled" : "plain");
}
BENCHMARK(FileDataHandlerSave)->Arg(0)->Arg(1)->Repetitions(5)->ReportAggregatesOnly(true);

// The same, durable on every write (what Flush costs when the game pauses).
void FileDataHandlerSaveDurable(benchmark::State& state) {
    BenchFolder folder("durable");
    game::FileDataHandler handler(folder.path(), "save0", false);
    handler.durableIntervalSeconds = 0;
    game::GameData data = TypicalSave();
    handler.Save(data);
    for (auto _ : state) {
        data.playerData.gold += 17.25;
        handler.Save(data);
    }
}
BENCHMARK(FileDataHandlerSaveDurable)->Repetitions(3)->ReportAggregatesOnly(true);

// Serialising alone.
void SerialiseGameData(benchmark::State& state) {
    game::GameData data = TypicalSave();
    for (auto _ : state) {
        data.playerData.gold += 17.25;
        benchmark::DoNotOptimize(data.ToJsonText());
    }
}
BENCHMARK(SerialiseGameData)->Repetitions(5)->ReportAggregatesOnly(true);

// The plain way, for comparison: serialise, then create or truncate the file and write. Not
// crash-safe: a kill after the truncation leaves an empty or partial save.
void PlainTruncateAndWrite(benchmark::State& state) {
    BenchFolder folder("plain");
    const std::string path = folder.path() + "/save0";
    game::GameData data = TypicalSave();
    for (auto _ : state) {
        data.playerData.gold += 17.25;
        const std::string text = data.ToJsonText();
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        benchmark::DoNotOptimize(::write(fd, text.data(), text.size()));
        ::close(fd);
    }
}
BENCHMARK(PlainTruncateAndWrite)->Repetitions(5)->ReportAggregatesOnly(true);

// The classic crash-safe way, for comparison: a new file in the same folder renamed over the old.
void NewFileAndRename(benchmark::State& state) {
    BenchFolder folder("rename");
    const std::string path = folder.path() + "/save0";
    const std::string temporary = path + ".tmp";
    game::GameData data = TypicalSave();
    for (auto _ : state) {
        data.playerData.gold += 17.25;
        const std::string text = data.ToJsonText();
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        benchmark::DoNotOptimize(::write(fd, text.data(), text.size()));
        ::close(fd);
        ::rename(temporary.c_str(), path.c_str());
    }
}
BENCHMARK(NewFileAndRename)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
