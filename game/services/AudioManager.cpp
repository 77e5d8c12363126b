/*
 * Claims the singleton and fetches the three buses in Awake, starts the game's sounds, and
 * silences the recorded ones when the object goes. Instances made through CreateInstance enter a
 * list that CleanUp stops and releases; the looping effect stays out of it and has its own start
 * and stop. The mute flags travel from the save data to the buses in LoadData and back into it in
 * SaveData, while UpdateAudioVolume applies them during play. With no audio system, one-shots are
 * dropped and CreateInstance returns an empty instance.
 */
#include "game/services/AudioManager.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/EventEmitter.h"
#include "game/services/StandardSoundBank.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/persistence/DataPersistenceManager.h"
#include "game/persistence/GameData.h"

namespace game {
namespace {

using engine::Log;

const char* BoolText(bool value) { return value ? "True" : "False"; }

// The state starts as Stopped, so a query that fills in nothing matches a list holding Stopped.
// That is how the first PlayLoopSfx gets through while loopSfxInstance is still default-made.
bool StateIs(const engine::EventInstance& instance, std::initializer_list<engine::PlaybackState> states) {
    engine::PlaybackState state = engine::PlaybackState::Stopped;
    instance.GetPlaybackState(state);  // an instance never made, or gone, reads as stopped
    return std::find(states.begin(), states.end(), state) != states.end();
}

}  // namespace

void AudioManager::Awake() {
    if (instance && instance != this) {
        Log::Warning("AUDIO MANAGER OBJ EXIST");
        // Must be set before Destroy: OnDestroy runs CleanUp, which returns early on this flag.
        isDestroyOnLoad = true;
        engine::GameObject::Destroy(this);
        return;
    }
    Log::Warning("AUDIO MANAGER CREATE");
    instance = this;
    eventInstances.clear();
    eventEmitters.clear();
    if (engine::AudioSystem* system = engine::AudioSystem::Instance()) {
        masterBus = system->GetBus(engine::kMasterBusPath);
        musicBus = system->GetBus(game::StandardSoundBank::kMusicBusPath);
        sfxBus = system->GetBus(game::StandardSoundBank::kSfxBusPath);
    } else {
        Log::Warning("AUDIO MANAGER: no audio system, the game is silent");
    }
}

void AudioManager::OnDestroy() {
    Log::Warning("AUDIO MANAGER DESTROY");
    CleanUp();
    // Only the registered manager clears the pointer; a duplicate going away leaves the surviving
    // one reachable.
    if (instance == this) instance = nullptr;
}

void AudioManager::PlayOneShot(const engine::EventReference& sound, const glm::vec3& worldPos) {
    if (engine::AudioSystem* system = engine::AudioSystem::Instance()) system->PlayOneShot(sound, worldPos);
}

engine::EventInstance AudioManager::CreateInstance(const engine::EventReference& eventReference) {
    engine::AudioSystem* system = engine::AudioSystem::Instance();
    if (!system) return {};
    engine::EventInstance made = system->CreateInstance(eventReference);
    // CleanUp reaches instances through this list, so one made here needs no release by its
    // caller.
    eventInstances.push_back(made);
    return made;
}

void AudioManager::InitializeMusic(const engine::EventReference& musicEventReference) {
    musicEventInstance = CreateInstance(musicEventReference);
    musicEventInstance.Start();
}

void AudioManager::InitializeAmbience(const engine::EventReference& ambienceEventReference) {
    ambienceEventInstance = CreateInstance(ambienceEventReference);
    ambienceEventInstance.Start();
}

void AudioManager::SetAmbienceParameter(const std::string& parameterName, float parameterValue) {
    ambienceEventInstance.SetParameterByName(parameterName, parameterValue);
}

void AudioManager::PlayLoopSfx(const engine::EventReference& sound) {
    // Any state but Stopped returns, Starting included, so repeated calls while the wheel spins do
    // not stack loops on each other.
    if (!StateIs(loopSfxInstance, {engine::PlaybackState::Stopped})) return;
    engine::AudioSystem* system = engine::AudioSystem::Instance();
    if (!system) return;
    // Not kept in eventInstances: StopLoopSfx releases it.
    loopSfxInstance = system->CreateInstance(sound);
    loopSfxInstance.Start();
}

void AudioManager::StopLoopSfx(const engine::EventReference& sound) {
    (void)sound;
    // With no loop running the state reads Stopped and the call ends here, so a second stop in a
    // row does nothing.
    if (!StateIs(loopSfxInstance, {engine::PlaybackState::Playing, engine::PlaybackState::Starting})) return;
    loopSfxInstance.Stop(engine::StopMode::Immediate);
    loopSfxInstance.Release();
}

engine::EventEmitter* AudioManager::InitializeEventEmitter(const engine::EventReference& eventReference,
                                                           engine::GameObject& emitterGameObject) {
    auto* emitter = emitterGameObject.GetComponent<engine::EventEmitter>();
    if (!emitter) {
        Log::Warning("AUDIO MANAGER: no event emitter on " + emitterGameObject.name);
        return nullptr;
    }
    emitter->eventReference = eventReference;
    eventEmitters.emplace_back(emitter);
    return emitter;
}

// Set the flags first, then call this. With `isSave` false only the buses change and nothing is
// written.
void AudioManager::UpdateAudioVolume(bool isSave) {
    musicBus.SetMute(musicMute);
    sfxBus.SetMute(sfxMute);
    if (isSave && DataPersistenceManager::instance) DataPersistenceManager::instance->SaveCertainObj(this);
}

// Leaves the mute flags and the bus mutes untouched, so the player's own settings still hold after
// unmuting.
void AudioManager::ToggleMasterAudio(bool mute) {
    if (engine::AudioSystem* system = engine::AudioSystem::Instance()) system->MuteAllEvents(mute);
}

void AudioManager::CleanUp() {
    if (isDestroyOnLoad) {
        Log::Warning("DO NOT CLEAN UP ON DESTROY");
        return;
    }
    for (engine::EventInstance& made : eventInstances) {
        made.Stop(engine::StopMode::Immediate);
        made.Release();
    }
    for (const engine::Ref<engine::EventEmitter>& emitter : eventEmitters) {
        // The test passes over references that no longer hold an emitter.
        if (emitter) emitter->Stop();
    }
}

void AudioManager::LoadData(GameData& data) {
    musicMute = data.gameSetting.muteMusic;
    sfxMute = data.gameSetting.muteSFX;
    // Applied to the buses directly, so that loading does not trigger a save.
    musicBus.SetMute(musicMute);
    sfxBus.SetMute(sfxMute);
    Log::Warning(std::string("LOAD DATA AUDIO - MUSIC: ") + BoolText(musicMute) + " SFX: " + BoolText(sfxMute));
}

void AudioManager::SaveData(GameData& data) {
    data.gameSetting.muteMusic = musicMute;
    data.gameSetting.muteSFX = sfxMute;
}

}  // namespace game
