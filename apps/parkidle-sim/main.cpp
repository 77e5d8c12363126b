#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "apps/parkidle-sim/AdviceTrial.h"
#include "apps/parkidle-sim/RunCommand.h"
#include "apps/parkidle-sim/RunPreflight.h"
#include "apps/parkidle-sim/RunReport.h"
#include "apps/parkidle-sim/ScriptRunner.h"
#include "apps/parkidle-sim/SimOptions.h"
#include "apps/parkidle-sim/SimSession.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolderLock.h"
#include "game/persistence/SaveFailureNotice.h"

namespace {

// The script or run command, once the options are good.
int RunSimCommand(const sim::SimOptions& options) {
    if (options.command == "script") {
        sim::SessionOptions session;
        session.dataDir = options.dataDir;
        session.seed = options.seed;
        session.fast = options.fast;
        session.firstScene = options.scene;
        sim::SimSession game(session);
        sim::ScriptRunner runner(game);
        if (options.scriptPath.empty() || options.scriptPath == "-") return runner.Run(std::cin, std::cout);
        std::ifstream file(options.scriptPath);
        if (!file) {
            std::fprintf(stderr, "parkidle-sim: cannot read %s\n", options.scriptPath.c_str());
            return 2;
        }
        return runner.Run(file, std::cout);
    }
    if (options.command == "trial") {
        sim::TrialOptions trial;
        trial.saveDir = options.dataDir;
        trial.seed = options.seed;
        trial.fast = options.fast;
        if (options.seconds > 0.0) trial.seconds = options.seconds;
        const std::string text = sim::ToJson(sim::RunAdviceTrial(trial)).dump(2) + "\n";
        std::printf("%s", text.c_str());
        return options.reportPath.empty() || sim::WriteTextFile(options.reportPath, text) ? 0 : 1;
    }
    return sim::RunSimulation(options);
}

}  // namespace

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
    if (std::optional<std::string> problem = sim::RunPreflight::Check(options)) {
        std::fprintf(stderr, "parkidle-sim: %s\n", problem->c_str());
        return 2;
    }
    // Whatever goes to the console, a run that cannot keep its progress says so once.
    game::SaveFailureNotice notice([](const std::string& text) {
        std::fprintf(stderr, "parkidle-sim: %s\n", text.c_str());
        std::fflush(stderr);
    });
    // The console carries the progress bar and the summary (or the script's answers); the log goes
    // to the log file unless asked for. Script answers own standard output even then.
    engine::Log::SetConsoleEnabled(options.verbose && options.command != "script");

    try {
        return RunSimCommand(options);
    } catch (const engine::DataFolderLock::InUseError& inUse) {
        // Another game plays in this folder: this one leaves it alone.
        std::fprintf(stderr, "parkidle-sim: %s\n", inUse.what());
        return 1;
    }
}
