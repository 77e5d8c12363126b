#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/ManualClock.h"
#include "game/insight/ParkObserver.h"

namespace sim {

struct SessionOptions {
    std::string dataDir;          // folder of the save file and preferences
    std::uint64_t seed = 1;
    bool fast = false;            // straight-line walking instead of the crowd
    std::string firstScene;       // empty: the game's first scene
    bool autoWatchAds = true;     // the headless player watches every rewarded ad to its end
    // The local clock when the session begins (a fixed morning by default).
    engine::DateTime start = engine::DateTime(2026, 1, 1, 9, 0, 0);
};

// One headless run of the real game: an engine, the game's services and a local clock that
// moves with the frames. A restart ends the run and starts a new one from the files on disk
// with the clock kept, as closing and reopening the app does.
class SimSession {
public:
    static constexpr double kFrameSeconds = 1.0 / 30.0;

    explicit SimSession(SessionOptions options);
    ~SimSession();
    SimSession(const SimSession&) = delete;
    SimSession& operator=(const SimSession&) = delete;

    engine::Engine& engine() { return *engine_; }
    engine::ManualClock& clock() { return clock_; }
    const SessionOptions& options() const { return options_; }

    // One frame of 1/30 s of real time; the local clock moves with it. While paused only the
    // clock moves: the operating system runs no frames of a paused app.
    void Frame();
    // The operating system sends the app to the background (focus lost, then paused) and brings
    // it back (resumed, then focus gained), as a phone does.
    void Pause();
    void Resume();
    bool paused() const { return paused_; }
    // Frames until `seconds` of real time have passed.
    void AdvanceReal(double seconds);
    // Frames until `seconds` of game time have passed, at most `maxFrames`; false when time stood still.
    bool AdvanceGame(double seconds, long long maxFrames);
    // Ends the run, moves the local clock `awaySeconds` on (the time the game stays closed),
    // and starts a new run from the files on disk.
    void Restart(double awaySeconds = 0.0);
    // Real seconds run in this session, across restarts.
    double realSeconds() const { return static_cast<double>(frames_) * kFrameSeconds; }
    // Seconds of the local clock since the session began: the frames and the time the game was closed.
    double clockSeconds() const;
    long long frames() const { return frames_; }
    // Guests through the park's stages since the session began, across restarts.
    const game::ParkObserver& park() const { return observer_; }

private:
    void Start();
    void Stop();

    SessionOptions options_;
    engine::ManualClock clock_;
    std::unique_ptr<engine::Engine> engine_;
    game::ParkObserver observer_;
    long long frames_ = 0;
    bool paused_ = false;
};

}  // namespace sim
