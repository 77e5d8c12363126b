#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class SkeletonGraphic;
}

namespace game {

// The park scene's start: hands the save data to every persistent component, holds game time
// behind the loading screen until the gate and areas have set themselves up (or a 5-second
// real-time fallback), then plays the opening transition and starts the game.
class SceneLoader : public engine::Component {
public:
    // The name of the animation that the loading screen and the transition play.
    static constexpr const char* kAnimationName = "animation";

    engine::SkeletonGraphic* loadingScreen = nullptr;  // shown while loading; set by the scene
    bool isMainMenu = false;  // only show and hide the loading screen, never start the game
    engine::SkeletonGraphic* skgp = nullptr;  // the opening transition, on the loader's own object
    bool isStartGamePlay = false;             // play has started; start of play runs once

    // Seconds of real time the loader waits for the set-up before it starts play anyway.
    float fallbackSeconds = 5.0f;

    void Awake() override;
    void Start() override;
    void OnDisable() override;

    void StartGamePlay();
    // Hands the save file's data to every persistent component of the scene; once per loader.
    // The first frame runs it; a component whose own first-frame set-up needs the save data
    // applied first calls it too, so the result does not hang on the order of first frames.
    void LoadSaveData();
    bool saveDataLoaded() const { return saveDataLoaded_; }

    // The delay to give a set-up step that the park schedules in game time: none while a loader
    // holds game time at 0 behind its loading screen (the delay would never pass there), else
    // `gameSeconds`.
    static float SetUpDelay(float gameSeconds);

    engine::Routine TestInit();
    engine::Routine StartTransition();

private:
    bool saveDataLoaded_ = false;
    engine::ScopedConnection setUpDoneConnection_;
};

}  // namespace game
