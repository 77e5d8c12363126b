/*
 * Runs the headless game in fixed steps beside a local clock moved by hand. The constructor starts
 * a run at once and the destructor ends it; Restart does both in turn, keeping the clock, observer
 * and frame count. Both Advance methods go through Frame, which moves the clock before the engine.
 */
#include "apps/parkidle-sim/SimSession.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/TimeSpan.h"
#include "game/flow/GameBootstrap.h"
#include "game/scenes/GameScenes.h"

namespace sim {

SimSession::SimSession(SessionOptions options)
    : options_(std::move(options)), clock_(options_.start) {
    Start();
}

SimSession::~SimSession() { Stop(); }

void SimSession::Start() {
    engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{options_.seed});
    game::BootstrapOptions bootstrap;
    bootstrap.dataDir = options_.dataDir;
    bootstrap.straightLineWalking = options_.fast;
    bootstrap.ads.autoWatch = options_.autoWatchAds;
    game::InstallGame(*engine_, std::move(bootstrap));
    engine::SceneManager::LoadSceneNow(options_.firstScene.empty() ? game::kFirstSceneName : options_.firstScene);
}

void SimSession::Stop() {
    if (!engine_) return;
    observer_.Detach();
    engine_->SetApplicationPaused(true);  // the player leaves: the game stores its leave time
    engine_->Quit();
    engine_.reset();
    game::ShutdownGame();
}

double SimSession::clockSeconds() const {
    return static_cast<double>(clock_.Now().Ticks() - options_.start.Ticks()) / engine::TimeSpan::TicksPerSecond;
}

void SimSession::Frame() {
    clock_.Advance(kFrameSeconds);
    // Paused frames are not counted in frames_, so clockSeconds grows while realSeconds stands
    // still.
    if (paused_) return;
    engine_->Step(kFrameSeconds);
    observer_.Frame(engine::Time::deltaTime());
    ++frames_;
}

void SimSession::Pause() {
    if (paused_) return;
    paused_ = true;
    engine_->SetApplicationFocus(false);
    engine_->SetApplicationPaused(true);
}

void SimSession::Resume() {
    if (!paused_) return;
    paused_ = false;
    engine_->SetApplicationPaused(false);
    engine_->SetApplicationFocus(true);
}

void SimSession::AdvanceReal(double seconds) {
    // Rounds to the nearest frame: 1.0 s gives 30 frames, 0.01 s gives 0.3 + 0.5, cut to none.
    const auto frames = static_cast<long long>(seconds / kFrameSeconds + 0.5);
    for (long long i = 0; i < frames && !engine_->quitRequested(); ++i) Frame();
}

bool SimSession::AdvanceGame(double seconds, long long maxFrames) {
    // The microsecond of slack keeps rounding in the summed frame times from costing one more
    // frame.
    const double target = engine::Time::time() + seconds - 1e-6;
    for (long long i = 0; i < maxFrames && !engine_->quitRequested(); ++i) {
        if (engine::Time::time() >= target) return true;
        Frame();
    }
    return engine::Time::time() >= target;
}

void SimSession::Restart(double awaySeconds) {
    // Stopping comes first so the game stores its leave time before the clock jumps; the new run
    // then sees the gap.
    Stop();
    paused_ = false;
    if (awaySeconds > 0.0) clock_.Advance(awaySeconds);
    Start();
}

}  // namespace sim
