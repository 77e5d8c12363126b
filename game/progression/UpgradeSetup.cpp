#include "game/progression/UpgradeSetup.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneLoader.h"
#include "game/hud/UIManager.h"

namespace game {

void UpgradeSetup::Start(std::function<void()> boostOn, std::function<void()> boostOff, std::string fallbackWarning) {
    if (UIManager::Instance) {
        boostConnection_ = UIManager::Instance->WatchBoosts(
            [on = std::move(boostOn), off = std::move(boostOff)](const BoostState& before, const BoostState& now) {
                // The first call (before == now) brings a boost that was running already.
                if (now.doubledIncome && (!before.doubledIncome || before == now))
                    on();
                else if (!now.doubledIncome && before.doubledIncome)
                    off();
            },
            &owner_);
    }
    // A set-up that already began (the save loaded before this first frame) needs no fallback.
    if (begun()) return;
    fallback_ = owner_.StartCoroutine(TestInit(std::move(fallbackWarning)));
    state_ = UpgradeSetupState::FallbackRunning;
}

void UpgradeSetup::ListenForPlayerData() {
    if (!GameManager::instance) return;
    loadedConnection_ = GameManager::instance->LoadPlayerDataDone.Subscribe([this] { init_(); }, &owner_);
    // The wallet and the level usually load first; their event then came before this
    // subscription, and the set-up starts here instead of waiting for the fallback.
    if (GameManager::instance->playerDataLoaded() && !begun()) init_();
}

engine::Routine UpgradeSetup::TestInit(std::string warning) {
    co_await engine::WaitForSecondsRealtime{kFallbackSeconds};
    // The routine has ended; Begin must not stop it any more.
    if (state_ == UpgradeSetupState::FallbackRunning) state_ = UpgradeSetupState::Waiting;
    engine::Log::Warning(warning);
    init_();
}

bool UpgradeSetup::Begin() {
    if (begun()) return false;
    if (state_ == UpgradeSetupState::FallbackRunning) owner_.StopCoroutine(fallback_);
    state_ = UpgradeSetupState::Begun;
    return true;
}

void UpgradeSetup::ScheduleApply(std::function<void()> apply) {
    owner_.CancelInvoke("SetStructuresUpgrade");
    owner_.Invoke("SetStructuresUpgrade", SceneLoader::SetUpDelay(kSetupDelaySeconds), std::move(apply));
}

void UpgradeSetup::Disconnect() {
    boostConnection_.Disconnect();
    loadedConnection_.Disconnect();
}

}  // namespace game
