/*
 * Looks the event up through a member pointer on the current SoundEvents at each call and plays it
 * at the origin.
 */
#include "game/services/UiSound.h"

#include <glm/vec3.hpp>

#include "game/services/AudioManager.h"
#include "game/services/SoundEvents.h"

namespace game {

void PlayUiSound(const engine::EventReference SoundEvents::*sound) {
    if (AudioManager::instance && SoundEvents::instance) {
        AudioManager::instance->PlayOneShot(SoundEvents::instance->*sound, glm::vec3(0.0f));
    }
}

}  // namespace game
