/*
 * Measures a start by looking at the game's state once per frame and noting the time at which each
 * stage is first seen. The marks are optionals that are set once, so a stage that is never reached
 * stays empty and prints as "never". OnFrame has to run after each frame, and Print belongs after
 * the run.
 */
#include "apps/parkidle/StartBench.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "frontend/WindowedRun.h"
#include "game/camera/CameraSystem.h"
#include "game/flow/SceneLoader.h"
#include "game/scenes/GameScenes.h"

namespace app {
namespace {

constexpr const char* kParkScene = game::kParkSceneName;

}  // namespace

StartBench::StartBench(Clock::time_point processStart, double limitSeconds)
    : processStart_(processStart), limitSeconds_(limitSeconds) {}

double StartBench::Elapsed() const {
    return std::chrono::duration<double>(Clock::now() - processStart_).count();
}

void StartBench::OnFrame(const frontend::FrameTiming& timing) {
    const double now = Elapsed();
    if (timing.frame == 1) firstFrame_ = now;
    const bool inPark = engine::SceneManager::activeSceneName() == kParkScene;
    // One frame outside the park is enough to tell that the run did not start there; Print then
    // counts from the park scene.
    if (!inPark) introPlayed_ = true;
    if (inPark && !parkScene_) parkScene_ = now;
    if (inPark && !loadingHidden_) {
        const game::SceneLoader* loader = engine::SceneManager::FindObjectOfType<game::SceneLoader>();
        if (loader && loader->isStartGamePlay) loadingHidden_ = now;
    }
    // The camera system may not exist yet, so its instance is tested before its flag.
    if (inPark && !playable_ && game::CameraSystem::Instance && game::CameraSystem::Instance->allowMove) playable_ = now;
    // The limit ends a start that hangs; playable_ is then still empty.
    if (playable_ || now > limitSeconds_) engine::Engine::Get().Quit();
}

void StartBench::Print(std::FILE* out) const {
    auto text = [](const std::optional<double>& at) {
        if (!at) return std::string("never");
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.3f s", *at);
        return std::string(buffer);
    };
    std::fprintf(out, "bench-start: first frame %s, park scene %s, loading screen hidden %s, playable %s\n",
                 text(firstFrame_).c_str(), text(parkScene_).c_str(), text(loadingHidden_).c_str(),
                 text(playable_).c_str());
    // The intro clip plays for a fixed time; what start-up costs is what follows it.
    const double from = introPlayed_ && parkScene_ ? *parkScene_ : 0.0;
    // With the park scene at 4.2 s and playable at 5.0 s this prints 0.800 s after the intro clip;
    // a run begun in the park prints the full 5.000 s.
    if (playable_)
        std::fprintf(out, "bench-start: playable %.3f s %s\n", *playable_ - from,
                     introPlayed_ ? "after the intro clip" : "after the process started");
}

}  // namespace app
