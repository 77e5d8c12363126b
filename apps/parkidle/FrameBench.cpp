/*
 * Builds a heavily upgraded park as a save file and turns per-frame timings into a printed report.
 * The save has to be on disk before the game loads its data, so WriteBusyPark comes before the
 * run. During the run OnFrame passes over the warm-up frames, marks three clocks at the last of
 * them, then adds up the parts of each later frame and moves the end marks forward. Print comes
 * after the last frame and divides the sums and clock differences by the number of frames
 * measured.
 */
#include "apps/parkidle/FrameBench.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/Log.h"
#include "frontend/ThreadCpuClock.h"
#include "game/persistence/FileDataHandler.h"
#include "game/persistence/GameData.h"
#include "game/persistence/SaveDataLimits.h"
#include "game/scenes/CoreLayout.h"

namespace app {
namespace {

double WallNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Half-way up an upgrade's range: a park that has been played a good while.
int HalfWay(int most) { return std::max(1, (most + 1) / 2); }

// Nearest-rank percentile. With 10 values a share of 0.50 gives index 4, the fifth smallest, and
// 0.95 gives index 9, the largest. The vector comes by value, so sorting leaves the caller's
// frames in order. The share has to be above 0 for the rank to be at least 1.
double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(std::ceil(share * static_cast<double>(values.size()))) - 1;
    return values[std::min(at, values.size() - 1)];
}

}  // namespace

// Levels follow the limits, so the load keeps pace when they are retuned: a maximum of 9 becomes 5
// through HalfWay. Booth lines and stall queues take their full maximum, as they set how crowded
// the park gets.
game::GameData FrameBench::BusyPark() {
    const game::SaveDataLimits& most = game::SaveDataLimits::Get();
    game::GameData data;
    data.playerData.level = std::min(50, most.maxPlayerLevel);
    data.playerData.gold = 1.0e9;
    game::GateLevel& gate = data.gateData;
    gate.transportSpeedLvl = HalfWay(most.maxTransportSpeedLvl);
    gate.transportSizeLvl = HalfWay(most.maxTransportSizeLvl);
    gate.boothLineLvl = most.maxBoothLineLvl;  // every booth open, with its longest line
    for (int n = 0; n < 3; ++n) {
        gate.boothEvolveLvl[n] = most.maxBoothEvolveLvl[n];
        gate.boothCdTimeLvl[n] = HalfWay(most.maxBoothCdTimeLvl[n]);
        gate.boothPriceLvl[n] = HalfWay(most.maxBoothPriceLvl[n]);
        gate.decorlvl[n] = std::min(2, most.maxGateDecorLvl[n]);
    }
    // Must keep the order of most.areas: one index picks both the limits and the stall they apply
    // to.
    game::StallLevel* stalls[3] = {&data.japanStall, &data.chinaStall, &data.mexicoStall};
    for (int id = 0; id < 3; ++id) {
        const game::SaveDataLimits::Area& area = most.areas[id];
        game::StallLevel& stall = *stalls[id];
        stall.isUnlocked = true;
        stall.foodPriceLvl = HalfWay(area.maxFoodPriceLvl);
        stall.stallCdTimeLvl = HalfWay(area.maxStallCdTimeLvl);
        stall.stallLvl = area.maxStallLvl;
        stall.customerSpeedLvl = HalfWay(area.maxCustomerSpeedLvl);
        stall.stallQueueSizeLvl = area.maxStallQueueSizeLvl;
        for (int d = 0; d < 4; ++d) stall.decorlvl[d] = std::min(2, area.maxDecorLvl[d]);
    }
    return data;
}

bool FrameBench::WriteBusyPark(const std::string& dataDir) {
    game::FileDataHandler file(dataDir, std::string(game::kSaveFileName) + std::to_string(game::kSaveDataIndex),
                               game::kSaveUseEncryption);
    file.Save(BusyPark());
    if (!file.Flush()) {
        engine::Log::Error("bench-frames: the busy park's save could not be written to " + dataDir);
        return false;
    }
    return true;
}

void FrameBench::OnFrame(const frontend::FrameTiming& timing) {
    if (timing.frame == kWarmUpFrames) {
        // With N frames asked for, totalFrames is N + 30: frame 30 sets the start marks and frames
        // 31 to N + 30 are measured, so marks and sums cover the same frames.
        wallFrom_ = WallNow();
        processCpuFrom_ = frontend::ThreadCpuClock::ProcessNow();
        mainCpuFrom_ = frontend::ThreadCpuClock::Now();
        return;
    }
    if (timing.frame <= kWarmUpFrames) return;
    frameSeconds_.push_back(timing.stepSeconds + timing.drawSeconds);
    stepCpu_ += timing.stepCpuSeconds;
    buildCpu_ += timing.buildCpuSeconds;
    submitCpu_ += timing.submitCpuSeconds;
    wallTo_ = WallNow();
    processCpuTo_ = frontend::ThreadCpuClock::ProcessNow();
    mainCpuTo_ = frontend::ThreadCpuClock::Now();
}

void FrameBench::Print(std::FILE* out, int width, int height) const {
    const auto n = static_cast<double>(frameSeconds_.size());
    if (frameSeconds_.empty()) {
        std::fprintf(out, "bench-frames: no frames measured\n");
        return;
    }
    const double p50 = Percentile(frameSeconds_, 0.50);
    const double p95 = Percentile(frameSeconds_, 0.95);
    const double p99 = Percentile(frameSeconds_, 0.99);
    const double wall = wallTo_ - wallFrom_;
    std::fprintf(out, "bench-frames: %dx%d pixels, %zu frames of the busy park\n", width, height, frameSeconds_.size());
    std::fprintf(out, "bench-frames: fps median %.1f, mean %.1f; frame ms p50 %.2f p95 %.2f p99 %.2f\n", 1.0 / p50,
                 wall > 0 ? n / wall : 0.0, p50 * 1e3, p95 * 1e3, p99 * 1e3);
    // Our code is the game's frame and the building of the draw batches and lists; the driver is
    // every GL call and the present on the main thread, and the threads it rasterises on.
    const double ours = (stepCpu_ + buildCpu_) / n;
    const double driverMain = submitCpu_ / n;
    // The clocks are read at different moments, so a remainder can dip below 0 and is held there.
    // Per frame, 5 ms of main thread and 8 ms of process time, with 3 ms ours and 1.5 ms
    // submitting, leave 0.5 ms of rest, 3 ms on other threads and 4.5 ms for the driver.
    const double mainOther = std::max(0.0, (mainCpuTo_ - mainCpuFrom_) / n - ours - driverMain);
    const double otherThreads = std::max(0.0, (processCpuTo_ - processCpuFrom_ - (mainCpuTo_ - mainCpuFrom_)) / n);
    const double driver = driverMain + otherThreads;
    const double total = ours + driver + mainOther;
    std::fprintf(out,
                 "bench-frames: cpu ms per frame: our code %.2f (game %.2f, drawing %.2f), GL driver %.2f "
                 "(main thread %.2f, its threads %.2f), rest %.2f; ours %.1f %%, driver %.1f %%\n",
                 ours * 1e3, stepCpu_ / n * 1e3, buildCpu_ / n * 1e3, driver * 1e3, driverMain * 1e3,
                 otherThreads * 1e3, mainOther * 1e3, total > 0 ? 100.0 * ours / total : 0.0,
                 total > 0 ? 100.0 * driver / total : 0.0);
    // Linux gives ru_maxrss in kilobytes; it is the peak of the whole process, warm-up included.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::fprintf(out, "bench-frames: peak memory %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
}

}  // namespace app
