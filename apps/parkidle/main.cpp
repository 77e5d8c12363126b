#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/StreamAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "frontend/AudioDevice.h"
#include "frontend/WindowedRun.h"
#include "game/GameVersion.h"
#include "game/flow/GameBootstrap.h"
#include "game/scenes/GameScenes.h"

namespace {

const char* kUsage =
    "usage: parkidle [options]\n"
    "  --window WxH        window size in logical pixels (default 540x960)\n"
    "  --seed N            seed of the game's random numbers\n"
    "  --data-dir DIR      folder of the save file and preferences\n"
    "  --scene NAME        scene to start with\n"
    "  --frames N          leave after N frames\n"
    "  --screenshot FILE   write a PNG of the last frame (with --frames)\n"
    "  --hidden            do not show the window (for screenshots)\n"
    "  --verbose           print the game's log on the console too (it always goes to\n"
    "                      parkidle.log in the data folder)\n"
    "  --help              this text\n";

bool ParseSize(const std::string& text, int& w, int& h) {
    return std::sscanf(text.c_str(), "%dx%d", &w, &h) == 2 && w >= 64 && h >= 64 && w <= 8192 && h <= 8192;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    frontend::WindowedRunOptions options;
    unsigned long long seed = 1;
    std::string scene;
    std::string dataDir;
    bool verbose = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto next = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
        const std::string* v = nullptr;
        if (a == "--help" || a == "-h") {
            std::printf("%s", kUsage);
            return 0;
        } else if (a == "--hidden") {
            options.hidden = true;
        } else if (a == "--verbose") {
            verbose = true;
        } else if (a == "--window" && (v = next()) && ParseSize(*v, options.width, options.height)) {
        } else if (a == "--frames" && (v = next())) {
            options.frames = std::atoll(v->c_str());
        } else if (a == "--screenshot" && (v = next())) {
            options.screenshotPath = *v;
        } else if (a == "--seed" && (v = next())) {
            seed = std::strtoull(v->c_str(), nullptr, 10);
        } else if (a == "--scene" && (v = next())) {
            scene = *v;
        } else if (a == "--data-dir" && (v = next())) {
            dataDir = *v;
        } else {
            std::fprintf(stderr, "parkidle: bad option %s\n\n%s", a.c_str(), kUsage);
            return 2;
        }
    }

    // The log goes to the log file; the console stays for what the player asked for.
    engine::Log::SetConsoleEnabled(verbose);
    engine::Engine engine(engine::EngineConfig{seed});
    game::BootstrapOptions bootstrap;
    bootstrap.dataDir = dataDir;
    // The engine's mixer feeds the sound card through this queue; the engine owns it.
    auto stream = std::make_unique<engine::StreamAudioBackend>();
    engine::StreamAudioBackend& backend = *stream;
    bootstrap.audio = std::move(stream);
    game::InstallGame(engine, std::move(bootstrap));
    // Made after the engine, so it closes first: the device thread reads the engine's queue.
    frontend::AudioDevice audio(backend);
    if (scene.empty()) scene = game::kFirstSceneName;
    engine::Log::Info(std::string("parkidle ") + game::GameVersion());
    int code = frontend::RunWindowed(options, [&] {
        if (!engine::SceneManager::LoadSceneNow(scene)) engine::SceneManager::LoadSceneNow("BehaviourTest");
    });
    audio.Close();
    game::ShutdownGame();
    return code;
}
