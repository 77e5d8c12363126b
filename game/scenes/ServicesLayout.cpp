#include "game/scenes/ServicesLayout.h"

#include "game/scenes/ParkScene.h"

namespace game {

void BuildServicesLayout(ParkSceneRefs& refs) {
    (void)refs;
}

}  // namespace game
