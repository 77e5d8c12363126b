#include "game/scenes/ProgressionLayout.h"

#include "game/scenes/ParkScene.h"

namespace game {

void BuildProgressionLayout(ParkSceneRefs& refs) {
    (void)refs;
}

}  // namespace game
