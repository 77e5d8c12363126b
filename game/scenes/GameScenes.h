#pragma once

#include "game/flow/SceneNames.h"

namespace game {

// Registers the game's scenes with the engine's scene manager, so they load by name.
void RegisterGameScenes();

}  // namespace game
