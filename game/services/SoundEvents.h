#pragma once

#include <array>
#include <string_view>

#include "engine/audio/EventReference.h"
#include "engine/core/Component.h"

namespace game {

// The game's named sound events, set by the scene; every sound of the game is played as
// AudioManager::instance->PlayOneShot(SoundEvents::instance->upgrade, position). One per scene.
class SoundEvents : public engine::Component {
public:
    static inline SoundEvents* instance = nullptr;

    engine::EventReference punch;           // not played by the game
    engine::EventReference kick;            // not played by the game
    engine::EventReference gameplayBGM;     // the music, started by the game manager
    engine::EventReference mainMenuBGM;     // not played by the game
    engine::EventReference button;          // not played by the game
    engine::EventReference upgrade;         // upgrade purchases, booth evolves, the opening transition
    engine::EventReference popupOn;         // a popup opens
    engine::EventReference popupOff;        // a popup closes
    engine::EventReference cashMoneyIdle;   // money collected, welcome-back and idle-money payouts
    engine::EventReference cashLuckyWheel;  // a lucky-wheel prize
    engine::EventReference newArea;         // the new-location popup opens
    engine::EventReference spinLoop;        // the lucky wheel's spinning loop
    engine::EventReference levelUp;         // the level-up button
    engine::EventReference levelUpNotice;   // the level bar becomes full
    engine::EventReference decorNotice;     // a decoration is built
    engine::EventReference switchArea;      // the camera switches zone
    engine::EventReference introBGM;        // the intro video

    // Each property with the name of its event in the sound bank, in the order above.
    struct Property {
        std::string_view name;
        engine::EventReference SoundEvents::*field;
    };
    static const std::array<Property, 17> kProperties;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
