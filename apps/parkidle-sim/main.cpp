#include <cstdio>
#include <string>
#include <vector>

#include "SimOptions.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/GameVersion.h"
#include "game/flow/GameBootstrap.h"
#include "game/scenes/GameScenes.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    sim::ParseResult parsed = sim::ParseSimOptions(args);
    if (!parsed.options) {
        std::fprintf(stderr, "parkidle-sim: %s\n\n%s", parsed.error.c_str(), sim::SimUsage());
        return 2;
    }
    const sim::SimOptions& options = *parsed.options;
    if (options.help) {
        std::printf("%s", sim::SimUsage());
        return 0;
    }
    engine::Log::SetConsoleEnabled(!options.quiet);

    engine::Engine engine(engine::EngineConfig{options.seed});
    game::BootstrapOptions bootstrap;
    bootstrap.dataDir = options.dataDir;
    game::InstallGame(engine, std::move(bootstrap));
    const std::string scene = options.scene.empty() ? game::kFirstSceneName : options.scene;
    engine::Log::Info("parkidle-sim " + std::string(game::GameVersion()) + ": scene \"" + scene + "\", " +
                      std::to_string(options.seconds) + " s, seed " + std::to_string(options.seed));
    engine::SceneManager::LoadSceneNow(scene);
    engine.RunSeconds(options.seconds, 30.0);
    engine.Quit();
    engine::Log::Info("parkidle-sim: ran " + std::to_string(engine::Time::frameCount()) + " frames");
    game::ShutdownGame();
    return 0;
}
