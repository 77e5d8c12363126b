#include "game/scenes/ParkScene.h"

#include "engine/core/Scene.h"

namespace game {

void BuildParkScene(engine::Scene& scene) {
    (void)scene;  // objects are made in the active scene, which is this one while it builds
    ParkSceneRefs refs;
    BuildServicesLayout(refs);
    BuildCoreLayout(refs);
    BuildParkLayout(refs);
    BuildProgressionLayout(refs);
    BuildHudLayout(refs);
    BuildInsightLayout(refs);
    BuildCameraLayout(refs);
    BuildFranchiseLayout(refs);
    BuildGuideLayout(refs);
}

}  // namespace game
