#include "apps/parkidle-sim/RunCommand.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "apps/parkidle-sim/GreedyPlayer.h"
#include "apps/parkidle-sim/Persona.h"
#include "apps/parkidle-sim/ProcessStats.h"
#include "apps/parkidle-sim/RunRecorder.h"
#include "apps/parkidle-sim/RunReport.h"
#include "apps/parkidle-sim/SimSession.h"
#include "engine/nav/CrowdWatch.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/nav/NavSystem.h"
#include "engine/input/Screen.h"
#include "game/economy/UserLevel.h"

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
nlohmann::ordered_json Performance(double playedSeconds, double wallSeconds, double cpuSeconds, long long frames,
                                   const RunRecorder& recorder) {
    nlohmann::ordered_json perf;
    perf["playedSeconds"] = playedSeconds;
    perf["wallSeconds"] = wallSeconds;
    perf["cpuSeconds"] = cpuSeconds;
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

// How the crowd walked, per minute of game time and per second or minute of walking.
nlohmann::ordered_json CrowdWatchJson(const engine::CrowdWatch::Figures& f) {
    auto per = [](double amount, double over) { return over > 0.0 ? amount / over : 0.0; };
    nlohmann::ordered_json json;
    json["gameMinutes"] = f.seconds / 60.0;
    json["arrivalsPerMinute"] = per(static_cast<double>(f.arrivals), f.seconds / 60.0);
    json["reliefsPerMinute"] = per(static_cast<double>(f.reliefs), f.seconds / 60.0);
    json["failuresPerMinute"] = per(static_cast<double>(f.failures), f.seconds / 60.0);
    json["agentsOnAverage"] = per(f.agentSeconds, f.seconds);
    json["walkersOnAverage"] = per(f.walkingSeconds, f.seconds);
    json["meanSpeedShare"] = per(f.speedShareSeconds, f.walkingSeconds);
    json["turnDegreesPerMovingSecond"] = per(f.turnDegrees, f.movingSeconds);
    json["sharpTurnsPerMovingMinute"] = per(static_cast<double>(f.sharpTurns), f.movingSeconds / 60.0);
    json["zigzagsPerMovingMinute"] = per(static_cast<double>(f.zigzags), f.movingSeconds / 60.0);
    json["closingInSecondsPerArrival"] = per(f.approachSeconds, static_cast<double>(f.approaches));
    json["backstepsPerArrival"] = per(static_cast<double>(f.backsteps), static_cast<double>(f.approaches));
    json["touchingPairsOnAverage"] = per(f.touchingPairSeconds, f.seconds);
    json["overlappingPairsOnAverage"] = per(f.overlappingPairSeconds, f.seconds);
    json["arrivals"] = f.arrivals;
    json["reliefs"] = f.reliefs;
    json["failures"] = f.failures;
    json["sharpTurns"] = f.sharpTurns;
    json["zigzags"] = f.zigzags;
    json["backsteps"] = f.backsteps;
    return json;
}

// The running game's crowd, or null (fast mode, or a build without the mesh).
engine::NavMeshWorld* Crowd() {
    engine::NavSystem* nav = engine::NavSystem::Current();
    return nav ? nav->navMeshWorld() : nullptr;
}

}  // namespace

namespace {

// The next opening of a persona's game after `clockSeconds` (seconds since the session's start
// at `start`), as seconds since the start.
double NextOpening(const Persona& persona, const engine::DateTime& start, double clockSeconds) {
    const double startOfDay = start.Hour() * 3600.0 + start.Minute() * 60.0 + start.Second();
    const double now = startOfDay + clockSeconds;  // seconds since midnight of the first day
    const double day = std::floor(now / 86400.0);
    for (int offset = 0; offset < 2; ++offset)
        for (int minute : persona.openAt) {
            const double at = (day + offset) * 86400.0 + minute * 60.0;
            if (at > now + 1e-6) return at - startOfDay;
        }
    return (day + 2) * 86400.0 + persona.openAt.front() * 60.0 - startOfDay;
}

}  // namespace

int RunSimulation(const SimOptions& options) {
    // Nobody watches this run, and it reads no widget's place on the screen.
    struct Unwatched {
        explicit Unwatched(bool watched) { engine::Screen::SetWatched(watched); }
        ~Unwatched() { engine::Screen::SetWatched(true); }
        Unwatched(const Unwatched&) = delete;
        Unwatched& operator=(const Unwatched&) = delete;
    } unwatched(options.watched);
    SessionOptions sessionOptions;
    sessionOptions.dataDir = options.dataDir;
    sessionOptions.seed = options.seed;
    sessionOptions.fast = options.fast;
    sessionOptions.firstScene = options.scene;
    std::optional<Persona> persona;
    if (!options.player.empty()) persona = Persona::Named(options.player);
    // A persona that comes and goes starts on its first opening of the first day.
    if (persona && !persona->playsWithoutBreak())
        sessionOptions.start = engine::DateTime(2026, 1, 1, persona->openAt.front() / 60, persona->openAt.front() % 60, 0);
    const auto wallStart = std::chrono::steady_clock::now();
    const double cpuStart = ProcessStats::CpuSeconds();
    SimSession session(sessionOptions);
    RunRecorder recorder;
    // Each session's crowd is watched; a restart adds the ended session's figures here.
    const bool watchCrowd = !options.crowdWatchPath.empty();
    engine::CrowdWatch::Figures crowdFigures;
    auto watchCrowdFromNow = [&] {
        if (engine::NavMeshWorld* crowd = watchCrowd ? Crowd() : nullptr) crowd->SetWatching(true);
    };
    auto addCrowdFigures = [&] {
        engine::NavMeshWorld* crowd = watchCrowd ? Crowd() : nullptr;
        if (crowd && crowd->watch()) crowdFigures += crowd->watch()->figures();
    };
    watchCrowdFromNow();
    std::unique_ptr<GreedyPlayer> player;
    if (persona) {
        player = std::make_unique<GreedyPlayer>(persona->tuning);
    } else if (options.autoplay == "greedy") {
        player = std::make_unique<GreedyPlayer>();
    } else if (options.autoplay == "badge") {
        GreedyPlayer::Tuning tuning;
        tuning.followBadge = true;
        player = std::make_unique<GreedyPlayer>(tuning);
    }

    const long long framesPerStep = 1800;  // a progress step of one minute of play
    // A bar for a person watching; a log file of standard error gets none.
    const bool showProgress = options.seconds >= 300.0 && isatty(fileno(stderr)) != 0;
    long long played = 0;
    bool reachedLevel = false;  // --until-level met: the run ends
    auto play = [&](long long frames) {
        for (long long i = 0; i < frames && !session.engine().quitRequested(); ++i) {
            session.Frame();
            recorder.Observe(session);
            if (player) {
                player->Tick(session);
                recorder.Observe(session);
            }
            if (showProgress && ++played % framesPerStep == 0) ProgressBar(session.clockSeconds(), options.seconds);
            if (options.untilLevel > 0 && game::UserLevel::Instance && game::UserLevel::Instance->level >= options.untilLevel) {
                reachedLevel = true;
                return;
            }
        }
    };
    recorder.Observe(session);
    if (!persona || persona->playsWithoutBreak()) {
        play(static_cast<long long>(options.seconds / SimSession::kFrameSeconds + 0.5));
    } else {
        // Each opening plays its session; the closed time in between is skipped, and the game
        // pays it at the next start as it pays any time away.
        const auto sessionFrames = static_cast<long long>(persona->sessionSeconds / SimSession::kFrameSeconds + 0.5);
        while (!session.engine().quitRequested()) {
            play(std::min(sessionFrames, static_cast<long long>((options.seconds - session.clockSeconds()) /
                                                                     SimSession::kFrameSeconds +
                                                                 0.5)));
            const double next = NextOpening(*persona, sessionOptions.start, session.clockSeconds());
            if (reachedLevel || next >= options.seconds) break;
            addCrowdFigures();
            session.Restart(next - session.clockSeconds());
            watchCrowdFromNow();
            player->OnRestart();
            recorder.Observe(session);
        }
    }
    if (showProgress) {
        ProgressBar(1.0, 1.0);
        std::fprintf(stderr, "\n");
    }
    recorder.Finish(session);
    addCrowdFigures();
    const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const double cpuSeconds = ProcessStats::CpuSeconds() - cpuStart;

    const nlohmann::ordered_json report = BuildRunReport(options, session, recorder, player ? &player->stats() : nullptr);
    std::printf("%s", RunReportText(report).c_str());
    const nlohmann::ordered_json perf = Performance(session.realSeconds(), wallSeconds, cpuSeconds, session.frames(), recorder);
    std::fprintf(stderr, "performance: %.2f s wall, %.2f s cpu, %.0fx real time, peak memory %.1f MB\n", wallSeconds, cpuSeconds,
                 perf["realTimeFactor"].get<double>(), static_cast<double>(perf["peakRssKb"].get<long>()) / 1024.0);

    bool written = true;
    if (!options.reportPath.empty()) written &= WriteTextFile(options.reportPath, report.dump(2) + "\n");
    if (!options.csvPath.empty()) written &= WriteTextFile(options.csvPath, RunCsv(recorder));
    if (!options.svgPath.empty()) written &= WriteTextFile(options.svgPath, RunSvg(recorder));
    if (!options.perfPath.empty()) written &= WriteTextFile(options.perfPath, perf.dump(2) + "\n");
    if (!options.purchasesPath.empty())
        written &= WriteTextFile(options.purchasesPath, PurchasesCsv(player ? player->purchases() : std::vector<Purchase>{}));
    if (watchCrowd) written &= WriteTextFile(options.crowdWatchPath, CrowdWatchJson(crowdFigures).dump(2) + "\n");
    return written ? 0 : 1;
}

}  // namespace sim
