#pragma once

#include "game/flow/SceneNames.h"
#include "game/scenes/CameraLayout.h"
#include "game/scenes/CoreLayout.h"
#include "game/scenes/FranchiseLayout.h"
#include "game/scenes/GuideLayout.h"
#include "game/scenes/HudLayout.h"
#include "game/scenes/InsightLayout.h"
#include "game/scenes/ParkLayout.h"
#include "game/scenes/ProgressionLayout.h"
#include "game/scenes/ServicesLayout.h"

namespace engine {
class Scene;
}

namespace game {

// What each builder made, so later builders can link to it. Builders run in the order of the
// fields: services and the core managers first, then the park, the upgrades, the HUD, what the
// park tells about itself, the camera, the long game (franchise, statistics, milestones), the first minute's guide.
struct ParkSceneRefs {
    ServicesRefs services;
    CoreRefs core;
    ParkRefs park;
    ProgressionRefs progression;
    HudRefs hud;
    InsightRefs insight;
    CameraRefs camera;
    FranchiseRefs franchise;
    GuideRefs guide;
};

// Builds the whole park scene; the scene manager calls it when "BehaviourTest" loads.
void BuildParkScene(engine::Scene& scene);

}  // namespace game
