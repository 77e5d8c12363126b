#pragma once

#include <chrono>
#include <cstdio>
#include <optional>

namespace frontend {
struct FrameTiming;
}

namespace app {

// Times a start of the window game, frame by frame: the first frame on screen, the end of the
// intro clip (the park scene is active), the loading screen gone, and the first playable frame
// (the game has started and the camera answers the player). Quits the run at that frame.
class StartBench {
public:
    using Clock = std::chrono::steady_clock;

    explicit StartBench(Clock::time_point processStart, double limitSeconds = 30.0);

    void OnFrame(const frontend::FrameTiming& timing);
    bool reachedPlayable() const { return playable_.has_value(); }
    // One line of figures in seconds since the process started.
    void Print(std::FILE* out) const;

private:
    double Elapsed() const;

    Clock::time_point processStart_;
    double limitSeconds_;
    std::optional<double> firstFrame_, parkScene_, loadingHidden_, playable_;
    bool introPlayed_ = false;  // the run began with another scene than the park
};

}  // namespace app
