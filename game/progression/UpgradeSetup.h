#pragma once

#include <functional>
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"

namespace engine {
class Component;
}

namespace game {

// How far an upgrade manager's start-up has come; it only ever moves forward.
enum class UpgradeSetupState {
    Waiting,          // not shown yet and no player data
    FallbackRunning,  // first frame passed; the real-time fallback waits for the player data
    Begun,            // Init has run; the apply pass waits for its delay of game time
    Finished,         // the saved levels are applied; profits are recomputed from now on
};

// The start-up the gate and the area managers share: the doubled-income boost events reach
// the manager from its first frame (one already running included), its set-up starts once, from the player data or from a
// real-time fallback when that report came before the manager listened, and the apply pass
// follows after a short delay of game time.
class UpgradeSetup {
public:
    // Game time from Init to the apply pass; none while the loading screen holds game time.
    static constexpr float kSetupDelaySeconds = 1.0f;
    static constexpr float kFallbackSeconds = 3.0f;  // real time before set-up starts without the player data

    // `owner` runs the timers and the scheduled apply pass; `init` is the owner's Init.
    UpgradeSetup(engine::Component& owner, std::function<void()> init) : owner_(owner), init_(std::move(init)) {}
    UpgradeSetup(const UpgradeSetup&) = delete;
    UpgradeSetup& operator=(const UpgradeSetup&) = delete;

    UpgradeSetupState state() const { return state_; }
    bool begun() const { return state_ == UpgradeSetupState::Begun || state_ == UpgradeSetupState::Finished; }
    bool finished() const { return state_ == UpgradeSetupState::Finished; }

    // The first frame: `boostOn` runs at once when the doubled income is already running and at
    // each start of it, `boostOff` at each end; and unless the set-up
    // already began, the fallback starts; it logs `fallbackWarning` when it fires.
    void Start(std::function<void()> boostOn, std::function<void()> boostOff, std::string fallbackWarning);
    // The save has been handed over: Init follows the player data, at once when it is already in.
    void ListenForPlayerData();
    // Init's first step: false when the set-up already began, else the fallback stops.
    bool Begin();
    // Init's last step: `apply` runs after the set-up delay, replacing one still scheduled.
    void ScheduleApply(std::function<void()> apply);
    // The apply pass has completed.
    void Finish() { state_ = UpgradeSetupState::Finished; }
    // The manager stops listening.
    void Disconnect();

private:
    engine::Routine TestInit(std::string warning);

    engine::Component& owner_;
    std::function<void()> init_;
    UpgradeSetupState state_ = UpgradeSetupState::Waiting;
    engine::CoroutineHandle fallback_;
    engine::ScopedConnection boostConnection_;
    engine::ScopedConnection loadedConnection_;
};

}  // namespace game
