#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/Bus.h"
#include "engine/audio/EventInstance.h"
#include "engine/audio/EventReference.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/persistence/IDataPersistence.h"

namespace engine {
class EventEmitter;
class GameObject;
}  // namespace engine

namespace game {

// Owns the audio buses, the long-running sounds (music, ambience, one looping effect) and the
// player's mute settings, which are saved with the game. Every other part of the game plays
// its sounds through PlayOneShot with a SoundEvents reference. One per scene: `instance`.
class AudioManager : public engine::Component, public IDataPersistence {
public:
    static inline AudioManager* instance = nullptr;

    bool musicMute = false;  // "bus:/Music" muted; saved as gameSetting.muteMusic
    bool sfxMute = false;    // "bus:/SFX" muted; saved as gameSetting.muteSFX

    engine::Bus masterBus;  // "bus:/"
    engine::Bus musicBus;   // "bus:/Music"
    engine::Bus sfxBus;     // "bus:/SFX"

    std::vector<engine::EventInstance> eventInstances;       // made by CreateInstance, stopped at clean-up
    std::vector<engine::Ref<engine::EventEmitter>> eventEmitters;  // set up by InitializeEventEmitter
    engine::EventInstance ambienceEventInstance;
    engine::EventInstance musicEventInstance;
    engine::EventInstance loopSfxInstance;  // the one looping effect (the lucky wheel's spin)
    bool isDestroyOnLoad = false;  // a duplicate that removed itself; it leaves the sounds alone

    void Awake() override;
    void OnDestroy() override;

    // Plays `sound` once at `worldPos` (the game passes the origin for 2D sounds).
    void PlayOneShot(const engine::EventReference& sound, const glm::vec3& worldPos);
    void InitializeMusic(const engine::EventReference& musicEventReference);
    void InitializeAmbience(const engine::EventReference& ambienceEventReference);
    void SetAmbienceParameter(const std::string& parameterName, float parameterValue);
    // Starts the looping effect unless it is already playing.
    void PlayLoopSfx(const engine::EventReference& sound);
    // Stops the looping effect if it plays; `sound` is not used (there is only one loop).
    void StopLoopSfx(const engine::EventReference& sound);
    engine::EventInstance CreateInstance(const engine::EventReference& eventReference);
    // Gives the emitter on `emitterGameObject` its event; null (with a warning) when it has none.
    engine::EventEmitter* InitializeEventEmitter(const engine::EventReference& eventReference,
                                                 engine::GameObject& emitterGameObject);
    // Applies the mute flags to the buses; writes the save file when `isSave`.
    void UpdateAudioVolume(bool isSave);
    // Mutes or unmutes every event at once (while an ad is on screen).
    void ToggleMasterAudio(bool mute);
    void CleanUp();

    void LoadData(GameData& data) override;
    void SaveData(GameData& data) override;
};

}  // namespace game
