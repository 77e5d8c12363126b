#pragma once

namespace engine {
class Canvas;
class GameObject;
class SkeletonGraphic;
}  // namespace engine

namespace game {

class DataPersistenceManager;
class GameManager;
class GoldManager;
class SceneLoader;
class UserLevel;

struct ParkSceneRefs;

// The save file's name is `kSaveFileName` followed by `kSaveDataIndex`: "save_slot_1" in the
// data folder, scrambled so a casual edit of the balances does not read back.
inline constexpr const char* kSaveFileName = "save_slot_";
inline constexpr int kSaveDataIndex = 1;
inline constexpr bool kSaveUseEncryption = true;

// Seconds of the opening transition and of one loop of the loading screen.
inline constexpr float kTransitionSeconds = 1.2f;
inline constexpr float kLoadingLoopSeconds = 2.0f;
// Draw order of the loading canvas: above every canvas of the park.
inline constexpr int kLoadingSortingOrder = 1000;

// The core managers of the park scene, for the other builders to link to.
//
// Linking the game manager: it is built here, but the HUD, the gate and the areas are built by
// later builders (Park, Progression, Hud). Each of them links what it built:
//   refs.core.gameManager->LinkPark(&gate, areas);   (Progression, areas 0, 1, 2 in order)
//   refs.core.gameManager->uiManager = &hud;         (Hud)
// The game manager survives scene loads: when the park scene is loaded again, the pointer is
// the surviving manager (the scene's new copy removes itself), so the later builders relink it
// to the new scene's objects. Its links are handles, which read null once the old scene's
// objects are gone.
struct CoreRefs {
    engine::GameObject* root = nullptr;  // "Core": the save system, the wallet and the player level
    GameManager* gameManager = nullptr;  // the live manager, on its own root object "GameManager"
    DataPersistenceManager* dataPersistenceManager = nullptr;  // "Core/SaveSystem"
    engine::Canvas* loadingCanvas = nullptr;                   // "LoadingCanvas", a screen canvas on top
    SceneLoader* sceneLoader = nullptr;                        // "LoadingCanvas/SceneLoader"
    engine::SkeletonGraphic* transition = nullptr;             // the loader's own animation
    engine::SkeletonGraphic* loadingScreen = nullptr;          // "LoadingCanvas/SceneLoader/LoadingScreen"
    GoldManager* goldManager = nullptr;                        // "Core/GoldManager"
    UserLevel* userLevel = nullptr;                            // "Core/UserLevel"
};

// Builds the core managers of the park scene "BehaviourTest": the game manager, the save
// system, the scene loader with its loading screen and transition, the wallet and the player
// level. The scene loader is built before the player level, so its first frame (which loads
// the save) runs before the level's first-frame set-up. No energy counter is placed: nothing
// in the park spends energy.
void BuildCoreLayout(ParkSceneRefs& refs);

}  // namespace game
