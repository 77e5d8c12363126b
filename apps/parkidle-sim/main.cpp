#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "apps/parkidle-sim/AdviceTrial.h"
#include "apps/parkidle-sim/RunCommand.h"
#include "apps/parkidle-sim/RunPreflight.h"
#include "apps/parkidle-sim/ScriptRunner.h"
#include "apps/parkidle-sim/SimOptions.h"
#include "apps/parkidle-sim/SimSession.h"
#include "engine/core/Log.h"
#include "game/persistence/SaveFailureNotice.h"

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
        if (!options.reportPath.empty()) {
            std::ofstream out(options.reportPath);
            out << text;
            if (!out) return 1;
        }
        return 0;
    }
    return sim::RunSimulation(options);
}
