#include "game/scenes/ParkScene.h"

#include "engine/core/Scene.h"

namespace game {

void BuildParkScene(engine::Scene& scene) {
    (void)scene;
    ParkSceneRefs refs;
    BuildServicesLayout(refs);
    BuildCoreLayout(refs);
    BuildParkLayout(refs);
    BuildProgressionLayout(refs);
    BuildHudLayout(refs);
    BuildInsightLayout(refs);
    BuildCameraLayout(refs);
}

}  // namespace game
