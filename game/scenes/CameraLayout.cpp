#include "game/scenes/CameraLayout.h"

#include "game/scenes/ParkScene.h"

namespace game {

void BuildCameraLayout(ParkSceneRefs& refs) {
    (void)refs;
}

}  // namespace game
