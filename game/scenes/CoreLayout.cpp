#include "game/scenes/CoreLayout.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/GoldManager.h"
#include "game/economy/UserLevel.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneLoader.h"
#include "game/persistence/DataPersistenceManager.h"
#include "game/scenes/ParkScene.h"

namespace game {
namespace {

using engine::GameObject;
using engine::SkeletonGraphic;

GameManager& BuildGameManager() {
    // A root object of its own: only roots survive a scene load.
    GameObject::Create("GameManager").AddComponent<GameManager>();
    // The surviving manager's links to an earlier scene read null already: they are handles.
    return *GameManager::instance;
}

DataPersistenceManager& BuildSaveSystem(GameObject& root) {
    // The file handler is made when the manager is created, so its settings go in first.
    GameObject& object = GameObject::Create("SaveSystem", &root);
    object.SetActive(false);
    DataPersistenceManager& manager = object.AddComponent<DataPersistenceManager>();
    manager.fileName = kSaveFileName;
    manager.saveDataIndex = kSaveDataIndex;
    manager.useEncryption = kSaveUseEncryption;
    object.SetActive(true);
    return manager;
}

SceneLoader& BuildSceneLoader(CoreRefs& core) {
    // A screen canvas of its own, above every other: the loading screen and the transition
    // cover the whole park and its HUD.
    engine::Canvas& canvas = engine::DefaultControls::CreateCanvas("LoadingCanvas", kLoadingSortingOrder);
    core.loadingCanvas = &canvas;
    GameObject& object = engine::DefaultControls::CreateUiObject("SceneLoader", &canvas.gameObject());
    engine::DefaultControls::Stretch(engine::RectTransform::Of(object));
    // The transition is the loader's own animation, found by the loader when it is created.
    SkeletonGraphic& transition =
        object.AddComponent<SkeletonGraphic>(std::vector<engine::SkeletonAnimation>{
            {SceneLoader::kAnimationName, kTransitionSeconds}});
    transition.style = engine::SkeletonStyle::Transition;
    transition.SetEnabled(false);

    // The loading screen loops in real time: game time stands still while it shows.
    GameObject& screenObject = engine::DefaultControls::CreateUiObject("LoadingScreen", &object);
    engine::DefaultControls::Stretch(engine::RectTransform::Of(screenObject));
    SkeletonGraphic& screen = screenObject.AddComponent<SkeletonGraphic>(
        std::vector<engine::SkeletonAnimation>{{SceneLoader::kAnimationName, kLoadingLoopSeconds}});
    screen.style = engine::SkeletonStyle::Loading;
    screen.startingAnimation = SceneLoader::kAnimationName;
    screen.startingLoop = true;
    screen.unscaledTime = true;

    SceneLoader& loader = object.AddComponent<SceneLoader>();
    loader.loadingScreen = &screen;
    loader.isMainMenu = false;
    core.transition = &transition;
    core.loadingScreen = &screen;
    return loader;
}

}  // namespace

void BuildCoreLayout(ParkSceneRefs& refs) {
    CoreRefs& core = refs.core;
    core.gameManager = &BuildGameManager();

    GameObject& root = GameObject::Create("Core");
    core.root = &root;
    core.dataPersistenceManager = &BuildSaveSystem(root);
    core.sceneLoader = &BuildSceneLoader(core);

    GoldManager& gold = GameObject::Create("GoldManager", &root).AddComponent<GoldManager>();
    // Developer money lasts only for the run it was given in.
    gold.saveCheatGold = false;
    core.goldManager = &gold;

    // After the scene loader: see BuildCoreLayout's note.
    core.userLevel = &GameObject::Create("UserLevel", &root).AddComponent<UserLevel>();
}

}  // namespace game
