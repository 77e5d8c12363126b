#pragma once

#include <array>
#include <string_view>

#include "engine/audio/AudioResult.h"
#include "engine/audio/SoundBank.h"

namespace engine {
class AudioSystem;
}

namespace game {

// The bank the game ships with: its buses and every sound it plays, all synthesised in code.
// Callers look the events up by name once and keep the references.
class StandardSoundBank {
public:
    static constexpr std::string_view kBankName = "Master";
    static constexpr std::string_view kMusicBusPath = "bus:/Music";
    static constexpr std::string_view kSfxBusPath = "bus:/SFX";

    // The game's named sound events, in the order the game lists them.
    static constexpr std::array<std::string_view, 17> kSoundEventNames{
        "punch",     "kick",         "gameplayBGM",   "mainMenuBGM", "button",      "upgrade",
        "popupOn",   "popupOff",     "cashMoneyIdle", "cashLuckyWheel", "newArea",  "spinLoop",
        "levelUp",   "levelUpNotice", "decorNotice",  "switchArea",  "introBGM"};
    // A looping park murmur for scenes that want an ambience; its "Crowd" parameter (0..1) sets
    // how busy it sounds.
    static constexpr std::string_view kAmbienceEventName = "ambience";
    static constexpr std::string_view kCrowdParameter = "Crowd";
    // The spin loop's "Speed" parameter (0.25..4, 1 as authored) scales its tick rate and pitch.
    static constexpr std::string_view kSpeedParameter = "Speed";

    static engine::SoundBank Build();
    // Builds the bank and loads it into `system`.
    static engine::AudioResult Load(engine::AudioSystem& system);
};

}  // namespace game
