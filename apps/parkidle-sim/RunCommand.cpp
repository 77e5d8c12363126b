#include "RunCommand.h"

#include <cstdio>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "GameStateReport.h"
#include "SimSession.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace sim {
namespace {

void ProgressBar(double done, double total) {
    const int width = 40;
    const double fraction = total > 0 ? done / total : 1.0;
    const int filled = static_cast<int>(fraction * width);
    std::fprintf(stderr, "\r[%.*s%*s] %5.1f%%", filled, "########################################", width - filled, "",
                 fraction * 100.0);
    std::fflush(stderr);
}

}  // namespace

int RunSimulation(const SimOptions& options) {
    SessionOptions sessionOptions;
    sessionOptions.dataDir = options.dataDir;
    sessionOptions.seed = options.seed;
    sessionOptions.fast = options.fast;
    sessionOptions.firstScene = options.scene;
    SimSession session(sessionOptions);

    const double chunk = 60.0;  // a progress step of one minute of play
    double done = 0.0;
    const bool showProgress = options.seconds >= 300.0;
    while (done + 1e-9 < options.seconds && !session.engine().quitRequested()) {
        const double step = std::min(chunk, options.seconds - done);
        session.AdvanceReal(step);
        done += step;
        if (showProgress) ProgressBar(done, options.seconds);
    }
    if (showProgress) std::fprintf(stderr, "\n");

    nlohmann::ordered_json summary;
    summary["seconds"] = options.seconds;
    summary["seed"] = options.seed;
    summary["frames"] = engine::Time::frameCount();
    summary["state"] = GameState();
    const std::string text = summary.dump(2);
    std::printf("%s\n", text.c_str());
    if (!options.reportPath.empty()) {
        std::ofstream report(options.reportPath);
        report << text << '\n';
        if (!report) {
            engine::Log::Error("Could not write the report " + options.reportPath);
            return 1;
        }
    }
    return 0;
}

}  // namespace sim
