#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "frontend/WindowedRun.h"

namespace game {
struct GameData;
}

namespace app {

// Times the window's frames in a busy park: a fixed save with the three areas open and the gate
// well upgraded, played for a while without drawing so the queues fill, then drawn frame after
// frame without pacing. Prints the frame rate, frame-time percentiles, the CPU split between our
// code and the GL driver, and the peak memory.
class FrameBench {
public:
    // Game seconds played before the first drawn frame, so every queue and path is busy.
    static constexpr double kWarmUpSeconds = 120.0;
    // Frames drawn before the measured ones (the driver compiles and caches on first use).
    static constexpr long long kWarmUpFrames = 30;

    static game::GameData BusyPark();
    // Writes BusyPark as the save file of `dataDir`; false (with a log line) when it cannot.
    static bool WriteBusyPark(const std::string& dataDir);

    explicit FrameBench(long long frames) : frames_(frames) {}
    long long totalFrames() const { return frames_ + kWarmUpFrames; }

    void OnFrame(const frontend::FrameTiming& timing);
    void Print(std::FILE* out, int width, int height) const;

private:
    long long frames_;
    std::vector<double> frameSeconds_;
    double wallFrom_ = 0.0, wallTo_ = 0.0;
    double processCpuFrom_ = 0.0, processCpuTo_ = 0.0;
    double mainCpuFrom_ = 0.0, mainCpuTo_ = 0.0;
    double stepCpu_ = 0.0, buildCpu_ = 0.0, submitCpu_ = 0.0;
};

}  // namespace app
