#include "game/scenes/CoreLayout.h"

#include "game/scenes/ParkScene.h"

namespace game {

void BuildCoreLayout(ParkSceneRefs& refs) {
    (void)refs;
}

}  // namespace game
