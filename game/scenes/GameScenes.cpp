/*
 * Gives the scene manager a builder function for the intro scene and one for the park scene.
 */
#include "game/scenes/GameScenes.h"

#include "engine/core/SceneManager.h"
#include "game/scenes/IntroScene.h"
#include "game/scenes/ParkScene.h"

namespace game {

void RegisterGameScenes() {
    engine::SceneManager::RegisterScene(kIntroSceneName, BuildIntroScene);
    engine::SceneManager::RegisterScene(kParkSceneName, BuildParkScene);
}

}  // namespace game
