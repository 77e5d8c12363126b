#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/Attributes3D.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioFormat.h"
#include "engine/audio/AudioResult.h"
#include "engine/audio/Bus.h"
#include "engine/audio/EventDescription.h"
#include "engine/audio/EventInstance.h"
#include "engine/audio/EventRegistry.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/PlaybackState.h"
#include "engine/audio/SoundGenerator.h"
#include "engine/core/EngineSystem.h"

namespace engine {

// The engine's audio service: buses, the loaded events, their instances and the mixer.
// Everything here runs on the main thread, mixing included: Update mixes ahead and hands the
// samples to the backend, and a device thread, if any, only reads the backend's ring.
// The app adds it to the Engine as a system (engine.AddSystem<AudioSystem>(order, backend)) and
// loads the sound banks; the Engine then mixes at the end of every frame with the real frame
// time, and destroys it after every scene object, so handles held by components stay usable
// to the last. Tests may also make one on its own and call Update or Mix themselves.
class AudioSystem : public EngineSystem {
public:
    // No backend means a NullAudioBackend.
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend = nullptr);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The audio system of the running Engine; nullptr when there is no Engine or it has none.
    static AudioSystem* Instance();

    // Engine hook: mixes this frame's audio, once every change of the frame is in.
    void EndFrame() override;

    // --- Buses. "bus:/" always exists.
    // Unknown paths give an empty handle and a warning in the log.
    Bus GetBus(std::string_view path);
    // Creates the bus and any missing parents ("bus:/SFX/UI" makes "bus:/SFX" too); an existing
    // bus is returned as it is. A path not starting with "bus:/" or with an empty segment is refused.
    Bus AddBus(std::string_view path);
    int BusCount() const { return static_cast<int>(buses_.size()); }

    // --- Events.
    // The event's bus must exist (BusNotFound otherwise); see EventRegistry for the other refusals.
    // Every refusal is logged as a warning.
    AudioResult RegisterEvent(EventDescription description);
    const EventDescription* GetEventDescription(const EventReference& reference) const;
    // The reference of the event registered under `name`; a null reference when there is none.
    EventReference FindEvent(std::string_view name) const;
    const EventRegistry& Events() const { return registry_; }

    // --- Instances.
    // An unknown or null reference gives an empty handle and a warning.
    EventInstance CreateInstance(const EventReference& reference);
    // Fire and forget: create, place at `position`, start and release.
    AudioResult PlayOneShot(const EventReference& reference, const glm::vec3& position);
    // Silences every event while they keep running; unmuting resumes where they are now.
    void MuteAllEvents(bool mute);
    bool AllEventsMuted() const { return muteAll_; }
    // Freezes every event where it is; unpausing carries on from there.
    void PauseAllEvents(bool pause);
    bool AllEventsPaused() const { return pauseAll_; }
    void SetListenerAttributes(const Attributes3D& listener) { listener_ = listener; }
    const Attributes3D& ListenerAttributes() const { return listener_; }
    // Instances that exist (made, not yet destroyed) and those audible or about to be.
    int InstanceCount() const { return liveInstances_; }
    int PlayingInstanceCount() const;

    // --- Mixing.
    // Once per frame, with the real (unscaled) frame time: mixes what the backend asks for.
    using EngineSystem::Update;
    void Update(double realDeltaSeconds);
    // Mixes `frames` frames of interleaved stereo into `out` (overwriting it), advancing every
    // instance. Update calls this; tests and benchmarks may call it directly.
    void Mix(float* out, int frames);
    // Seconds of audio mixed since creation.
    double MixedSeconds() const { return static_cast<double>(mixedFrames_) / kAudioSampleRate; }
    AudioBackend& Backend() { return *backend_; }

private:
    friend class Bus;
    friend class EventInstance;

    struct BusState {
        std::string path;
        int parent = -1;  // index; parents come before their children
        float volume = 1.0f;
        bool mute = false;
    };

    struct InstanceState {
        const EventDescription* description = nullptr;
        int busIndex = 0;                   // the description's bus, resolved once
        std::unique_ptr<SoundVoice> voice;  // made afresh on every start
        PlaybackState state = PlaybackState::Stopped;
        bool released = false;
        bool paused = false;
        bool sounding = false;  // announced to the backend as started, not yet as stopped
        float volume = 1.0f;
        std::vector<float> parameters;  // by the description's parameter index
        Attributes3D attributes;
        float fadeLevel = 1.0f;  // 1 until a fade-out stop runs it down to 0
        StereoGain lastGain;     // where the last block's gain ramp ended
        bool hasLastGain = false;
        double timelineSeconds = 0.0;  // at the authored speed
    };

    struct InstanceSlot {
        std::uint32_t generation = 1;
        std::unique_ptr<InstanceState> instance;  // empty when the slot is free
    };

    const BusState* FindBus(const Bus& bus) const;
    BusState* FindBus(const Bus& bus);
    bool IsSilenced(int busIndex) const;
    InstanceState* FindInstance(const EventInstance& handle);
    const InstanceState* FindInstance(const EventInstance& handle) const;

    AudioResult StartInstance(InstanceState& instance);
    AudioResult StopInstance(const EventInstance& handle, StopMode mode);
    AudioResult ReleaseInstance(const EventInstance& handle);
    void EnterStopped(std::uint32_t slot, double timeSeconds);
    void DestroyInstance(std::uint32_t slot);
    void Notify(bool started, const InstanceState& instance, double timeSeconds);

    // `render` false advances every voice's timeline without synthesising it (silent block).
    void MixBlock(float* out, int frames, bool render = true);
    StereoGain TargetGain(const InstanceState& instance, const std::vector<float>& busGains) const;
    float PlaybackRate(const InstanceState& instance) const;

    std::unique_ptr<AudioBackend> backend_;
    EventRegistry registry_;
    std::vector<BusState> buses_;
    std::vector<InstanceSlot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    int liveInstances_ = 0;
    bool muteAll_ = false;
    bool pauseAll_ = false;
    Attributes3D listener_;
    std::int64_t mixedFrames_ = 0;
    Mixer mixer_;
    std::vector<float> busGains_;  // per block: effective gain of each bus
    std::array<float, Mixer::kBlockFrames * kAudioChannels> block_{};
};

}  // namespace engine
