/*
 * Holds the table that pairs each sound event's name with its field, and keeps one SoundEvents
 * reachable through the static instance.
 */
#include "game/services/SoundEvents.h"

#include "engine/core/GameObject.h"

namespace game {

// The fields are pointers to members, so one table serves whichever instance it is applied to. A
// new event needs a row here and a larger size in both files.
const std::array<SoundEvents::Property, 17> SoundEvents::kProperties{{
    {"punch", &SoundEvents::punch},
    {"kick", &SoundEvents::kick},
    {"gameplayBGM", &SoundEvents::gameplayBGM},
    {"mainMenuBGM", &SoundEvents::mainMenuBGM},
    {"button", &SoundEvents::button},
    {"upgrade", &SoundEvents::upgrade},
    {"popupOn", &SoundEvents::popupOn},
    {"popupOff", &SoundEvents::popupOff},
    {"cashMoneyIdle", &SoundEvents::cashMoneyIdle},
    {"cashLuckyWheel", &SoundEvents::cashLuckyWheel},
    {"newArea", &SoundEvents::newArea},
    {"spinLoop", &SoundEvents::spinLoop},
    {"levelUp", &SoundEvents::levelUp},
    {"levelUpNotice", &SoundEvents::levelUpNotice},
    {"decorNotice", &SoundEvents::decorNotice},
    {"switchArea", &SoundEvents::switchArea},
    {"introBGM", &SoundEvents::introBGM},
}};

void SoundEvents::Awake() {
    // The first instance stays, and a later one destroys itself.
    if (instance && instance != this) {
        engine::GameObject::Destroy(this);
        return;
    }
    instance = this;
}

void SoundEvents::OnDestroy() {
    if (instance == this) instance = nullptr;
}

}  // namespace game
