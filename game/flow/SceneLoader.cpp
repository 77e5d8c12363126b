/*
 * Takes the park scene from loaded to playing. Start applies the save data, stops game time and
 * then waits on two triggers at once: the manager's SetUpGameDone event and a real-time fallback.
 * Both lead to StartGamePlay, where isStartGamePlay lets only the first one through. Time must run
 * again before StartTransition, since that coroutine waits in game time before it calls StartGame.
 */
#include "game/flow/SceneLoader.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/NumberFormat.h"
#include "game/flow/GameManager.h"
#include "game/persistence/DataPersistenceManager.h"

#include "game/services/AudioManager.h"
#include "game/services/SoundEvents.h"

namespace game {
namespace {

constexpr int kGameFrameRate = 30;

// The opening transition's sound goes through the game's audio manager, so the player's mute
// settings apply to it.
void PlayUpgradeSound(const glm::vec3& position) {
    if (AudioManager::instance && SoundEvents::instance)
        AudioManager::instance->PlayOneShot(SoundEvents::instance->upgrade, position);
}

}  // namespace

void SceneLoader::Awake() { skgp = GetComponent<engine::SkeletonGraphic>(); }

void SceneLoader::LoadSaveData() {
    if (saveDataLoaded_) return;
    // Set before loading, so a component that calls this method while the data is being handed out
    // returns at once instead of starting a second load.
    saveDataLoaded_ = true;
    DataPersistenceManager* persistence = DataPersistenceManager::instance;
    if (!persistence) return;
    persistence->dataPersistenceObjects = persistence->FindAllDataPersistenceObjects();
    persistence->LoadGame();
}

void SceneLoader::Start() {
    LoadSaveData();
    if (loadingScreen) loadingScreen->SetEnabled(true);
    engine::Time::SetTargetFrameRate(kGameFrameRate);
    if (!engine::Time::runInBackground()) engine::Time::SetRunInBackground(true);
    // Game time stops here, so the set-ups the gate and areas schedule wait for start of play.
    engine::Time::SetTimeScale(0);
    StartCoroutine(TestInit());
    if (GameManager* manager = GameManager::instance) {
        setUpDoneConnection_ = manager->SetUpGameDone.Subscribe([this] { StartGamePlay(); });
        // The set-up may have finished before this first frame; it still starts play.
        if (manager->setUpDone()) StartGamePlay();
    }
}

float SceneLoader::SetUpDelay(float gameSeconds) {
    const SceneLoader* loader = engine::SceneManager::FindObjectOfType<SceneLoader>();
    // Before play starts, a step asking for 0.5 s gets 0; once play has started, or in a scene
    // without an active loader, it gets its 0.5 s.
    if (loader && loader->isActiveAndEnabled() && !loader->isStartGamePlay) return 0.0f;
    return gameSeconds;
}

// The manager outlives the scene and the subscribed callback captures this loader, so the link has
// to be cut here or a later event would call into a destroyed object.
void SceneLoader::OnDisable() { setUpDoneConnection_.Disconnect(); }

engine::Routine SceneLoader::TestInit() {
    // Has to be real time: game time stands at 0 here, and a wait in game time would never end.
    co_await engine::WaitForSecondsRealtime{fallbackSeconds};
    StartGamePlay();
}

void SceneLoader::StartGamePlay() {
    if (isStartGamePlay) return;
    isStartGamePlay = true;
    if (loadingScreen) loadingScreen->SetEnabled(false);
    // Only a stopped clock is restarted, so a speed already set by other code is kept.
    if (engine::Time::timeScale() == 0.0f) {
        engine::Log::Warning("RUN GAME IF IT IS STOPPING");
        engine::Time::SetTimeScale(1);
    }
    if (isMainMenu) return;
    StartCoroutine(StartTransition());
}

engine::Routine SceneLoader::StartTransition() {
    // Stays 0 without a transition graphic, so the game still starts, just without the opening
    // animation.
    float duration = 0.0f;
    if (skgp) duration = skgp->GetAnimationDuration(kAnimationName);
    engine::Log::Warning("LOG SKGP StartTransition " + engine::NumberFormat::Format(duration, "G"));
    if (skgp) {
        skgp->SetEnabled(true);
        skgp->SetAnimation(0, kAnimationName, false);
        skgp->timeScale = 1.0f;
    }
    PlayUpgradeSound(transform().position());
    co_await engine::WaitForSeconds{duration};
    if (skgp) skgp->SetEnabled(false);
    // Comes after the wait, so the offline reward and camera movement begin once the transition
    // has been hidden.
    if (GameManager::instance) GameManager::instance->StartGame();
}

}  // namespace game
