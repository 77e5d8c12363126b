#include "game/scenes/GameScenes.h"

namespace game {

void RegisterGameScenes() {
    // The intro and park scenes register themselves here as they are built.
}

}  // namespace game
