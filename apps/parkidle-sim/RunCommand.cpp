#include "apps/parkidle-sim/RunCommand.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "apps/parkidle-sim/GreedyPlayer.h"
#include "apps/parkidle-sim/ProcessStats.h"
#include "apps/parkidle-sim/RunRecorder.h"
#include "apps/parkidle-sim/RunReport.h"
#include "apps/parkidle-sim/SimSession.h"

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

// Wall time and memory of the run: figures of this machine, kept apart from the game's report
// so that report stays the same from one run to the next.
nlohmann::ordered_json Performance(double playedSeconds, double wallSeconds, long long frames,
                                   const RunRecorder& recorder) {
    nlohmann::ordered_json perf;
    perf["playedSeconds"] = playedSeconds;
    perf["wallSeconds"] = wallSeconds;
    perf["realTimeFactor"] = wallSeconds > 0.0 ? playedSeconds / wallSeconds : 0.0;
    perf["framesPerSecond"] = wallSeconds > 0.0 ? static_cast<double>(frames) / wallSeconds : 0.0;
    perf["peakRssKb"] = ProcessStats::PeakRssKb();
    perf["currentRssKb"] = ProcessStats::CurrentRssKb();
    const std::vector<long>& byHour = recorder.rssKbByHour();
    perf["rssKbByHour"] = byHour;
    perf["heapKbByHour"] = recorder.heapKbByHour();
    // Growth after the first hour: the largest figure of a later hour (or now) over the first hour's.
    if (byHour.size() >= 2) {
        long later = ProcessStats::CurrentRssKb();
        for (std::size_t i = 2; i < byHour.size(); ++i) later = std::max(later, byHour[i]);
        perf["rssGrowthAfterFirstHourKb"] = later - byHour[1];
        // The run's own minute samples grow by design; this much of the growth is theirs.
        const auto samplesSinceHour = static_cast<long>(recorder.samples().size()) - 61;
        const std::vector<long>& heap = recorder.heapKbByHour();
        perf["heapGrowthAfterFirstHourKb"] = std::max(ProcessStats::HeapInUseKb(), heap.back()) - heap[1];
        perf["samplesGrowthAfterFirstHourKb"] =
            std::max(0L, samplesSinceHour) * static_cast<long>(sizeof(RunSample)) / 1024;
    }
    return perf;
}

}  // namespace

int RunSimulation(const SimOptions& options) {
    SessionOptions sessionOptions;
    sessionOptions.dataDir = options.dataDir;
    sessionOptions.seed = options.seed;
    sessionOptions.fast = options.fast;
    sessionOptions.firstScene = options.scene;
    const auto wallStart = std::chrono::steady_clock::now();
    SimSession session(sessionOptions);
    RunRecorder recorder;
    std::unique_ptr<GreedyPlayer> player;
    if (options.autoplay == "greedy") player = std::make_unique<GreedyPlayer>();

    const auto frames = static_cast<long long>(options.seconds / SimSession::kFrameSeconds + 0.5);
    const long long framesPerStep = 1800;  // a progress step of one minute of play
    // A bar for a person watching; a log file of standard error gets none.
    const bool showProgress = options.seconds >= 300.0 && isatty(fileno(stderr)) != 0;
    recorder.Observe(session);
    for (long long i = 0; i < frames && !session.engine().quitRequested(); ++i) {
        session.Frame();
        recorder.Observe(session);
        if (player) {
            player->Tick(session);
            recorder.Observe(session);
        }
        if (showProgress && (i + 1) % framesPerStep == 0) ProgressBar(static_cast<double>(i + 1), static_cast<double>(frames));
    }
    if (showProgress) {
        ProgressBar(1.0, 1.0);
        std::fprintf(stderr, "\n");
    }
    recorder.Finish(session);
    const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    const nlohmann::ordered_json report = BuildRunReport(options, session, recorder, player ? &player->stats() : nullptr);
    std::printf("%s", RunReportText(report).c_str());
    const nlohmann::ordered_json perf = Performance(session.realSeconds(), wallSeconds, session.frames(), recorder);
    std::fprintf(stderr, "performance: %.2f s wall, %.0fx real time, peak memory %.1f MB\n", wallSeconds,
                 perf["realTimeFactor"].get<double>(), static_cast<double>(perf["peakRssKb"].get<long>()) / 1024.0);

    bool written = true;
    if (!options.reportPath.empty()) written &= WriteTextFile(options.reportPath, report.dump(2) + "\n");
    if (!options.csvPath.empty()) written &= WriteTextFile(options.csvPath, RunCsv(recorder));
    if (!options.svgPath.empty()) written &= WriteTextFile(options.svgPath, RunSvg(recorder));
    if (!options.perfPath.empty()) written &= WriteTextFile(options.perfPath, perf.dump(2) + "\n");
    return written ? 0 : 1;
}

}  // namespace sim
