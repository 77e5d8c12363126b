#pragma once

#include "engine/audio/EventReference.h"

namespace game {

class SoundEvents;

// Plays one of the scene's named sound events as a flat interface sound; silent while the
// scene has no audio manager or no sound events.
void PlayUiSound(const engine::EventReference SoundEvents::*sound);

}  // namespace game
