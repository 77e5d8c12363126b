#include "game/scenes/ParkLayout.h"

#include "game/scenes/ParkScene.h"

namespace game {

void BuildParkLayout(ParkSceneRefs& refs) {
    (void)refs;
}

}  // namespace game
