#include "game/scenes/HudLayout.h"

#include "game/scenes/ParkScene.h"

namespace game {

void BuildHudLayout(ParkSceneRefs& refs) {
    (void)refs;
}

}  // namespace game
