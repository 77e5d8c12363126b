/*
 * Keeps a tree of buses, a table of sound instances and the loop that mixes them. Handles carry an
 * index or a slot plus generation and are checked against this state on use, so a stale one
 * resolves to null. Start, stop and release mostly just mark an instance; MixBlock acts on the
 * marks, creating voices, ramping gains, running fades and retiring whatever has ended. EndFrame
 * drives Update, which asks the backend how many frames it wants and submits them in blocks. Time
 * is counted in mixed frames, not read from a clock.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Slowest and fastest playback a Pitch parameter may ask for.
constexpr float kMinimumRate = 0.0f;
constexpr float kMaximumRate = 16.0f;

std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.push_back('"');
    quoted.append(text);
    quoted.push_back('"');
    return quoted;
}

}  // namespace

// The master bus goes in first, at index 0 and without a parent. AddBus relies on finding it to
// end its recursion.
AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
    if (!backend_) backend_ = std::make_unique<NullAudioBackend>();
    buses_.push_back(BusState{std::string(kMasterBusPath)});
}

AudioSystem::~AudioSystem() = default;

AudioSystem* AudioSystem::Instance() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetSystem<AudioSystem>() : nullptr;
}

void AudioSystem::EndFrame() { Update(Time::unscaledDeltaTime()); }

// ---------------------------------------------------------------- buses

Bus AudioSystem::GetBus(std::string_view path) {
    for (std::size_t i = 0; i < buses_.size(); ++i)
        if (buses_[i].path == path) return Bus(this, static_cast<int>(i));
    Log::Warning("Audio: no bus " + Quoted(path));
    return Bus();
}

// Recurses up the path until it meets an existing bus. For "bus:/SFX/UI" the last slash is at
// index 8, so the parent is "bus:/SFX"; there the last slash is at 4, inside the 5-character
// master path, so the parent is the master bus.
Bus AudioSystem::AddBus(std::string_view path) {
    for (std::size_t i = 0; i < buses_.size(); ++i)
        if (buses_[i].path == path) return Bus(this, static_cast<int>(i));
    // The master path itself was already found by the loop above, so anything no longer than it is
    // malformed. A trailing slash or "//" would make an empty segment.
    const bool wellFormed = path.size() > kMasterBusPath.size() && path.substr(0, kMasterBusPath.size()) == kMasterBusPath &&
                            path.back() != '/' && path.find("//") == std::string_view::npos;
    if (!wellFormed) {
        Log::Warning("Audio: bad bus path " + Quoted(path));
        return Bus();
    }
    std::size_t lastSlash = path.rfind('/');
    std::string_view parentPath = lastSlash < kMasterBusPath.size() ? kMasterBusPath : path.substr(0, lastSlash);
    // The parent has to be stored before the child, because MixBlock computes bus gains in one
    // forward pass. Every parent of a well-formed path is well formed too, so this handle is not
    // empty.
    Bus parent = AddBus(parentPath);
    buses_.push_back(BusState{std::string(path), parent.index_});
    return Bus(this, static_cast<int>(buses_.size() - 1));
}

// The pointer goes into buses_, so it must not be kept across an AddBus call, which can reallocate
// the vector.
const AudioSystem::BusState* AudioSystem::FindBus(const Bus& bus) const {
    if (bus.system_ != this || bus.index_ < 0 || bus.index_ >= static_cast<int>(buses_.size())) return nullptr;
    return &buses_[static_cast<std::size_t>(bus.index_)];
}

AudioSystem::BusState* AudioSystem::FindBus(const Bus& bus) {
    return const_cast<BusState*>(std::as_const(*this).FindBus(bus));
}

// Walks from the bus to the root and ends at the master bus, whose parent is -1.
bool AudioSystem::IsSilenced(int busIndex) const {
    for (int i = busIndex; i >= 0; i = buses_[static_cast<std::size_t>(i)].parent)
        if (buses_[static_cast<std::size_t>(i)].mute) return true;
    return false;
}

// ---------------------------------------------------------------- events

AudioResult AudioSystem::RegisterEvent(EventDescription description) {
    // Name and id are copied now because the description is moved into the registry before the
    // warning below needs them.
    const std::string name = description.name;
    const std::string id = description.reference.guid.ToString();
    bool busKnown = std::any_of(buses_.begin(), buses_.end(),
                                [&](const BusState& bus) { return bus.path == description.busPath; });
    if (!busKnown) {
        Log::Warning("Audio: event " + Quoted(name) + " plays on unknown bus " + Quoted(description.busPath));
        return AudioResult::BusNotFound;
    }
    AudioResult result = registry_.Register(std::move(description));
    if (result != AudioResult::Ok)
        Log::Warning("Audio: event " + Quoted(name) + " " + id + " not registered: " + AudioResultName(result));
    return result;
}

const EventDescription* AudioSystem::GetEventDescription(const EventReference& reference) const {
    return registry_.Find(reference);
}

EventReference AudioSystem::FindEvent(std::string_view name) const {
    const EventDescription* description = registry_.FindByName(name);
    return description ? description->reference : EventReference{};
}

// ---------------------------------------------------------------- instances

EventInstance AudioSystem::CreateInstance(const EventReference& reference) {
    const EventDescription* description = registry_.Find(reference);
    if (!description) {
        Log::Warning("Audio: no event " + reference.guid.ToString());
        return EventInstance();
    }
    // A freed slot is reused before the table grows. Its generation was already raised by
    // DestroyInstance, so handles to the former occupant do not match the new one.
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    auto instance = std::make_unique<InstanceState>();
    instance->description = description;
    // RegisterEvent refused events on unknown buses, so a match is expected here; index 0, the
    // master bus, is merely the field's default.
    for (std::size_t i = 0; i < buses_.size(); ++i)
        if (buses_[i].path == description->busPath) instance->busIndex = static_cast<int>(i);
    // Values are stored in the order of the description's parameters, since TargetGain and
    // PlaybackRate pair the two lists by index.
    for (const ParameterDescription& parameter : description->parameters)
        instance->parameters.push_back(parameter.Clamp(parameter.defaultValue));
    slots_[slot].instance = std::move(instance);
    ++liveInstances_;
    return EventInstance(this, slot, slots_[slot].generation);
}

// Release must follow Start: ReleaseInstance destroys a stopped instance at once, but one that is
// starting lives on until EnterStopped removes it.
AudioResult AudioSystem::PlayOneShot(const EventReference& reference, const glm::vec3& position) {
    EventInstance instance = CreateInstance(reference);
    if (!instance.IsValid()) return AudioResult::EventNotFound;
    Attributes3D attributes;
    attributes.position = position;
    instance.Set3DAttributes(attributes);
    instance.Start();
    instance.Release();
    return AudioResult::Ok;
}

void AudioSystem::MuteAllEvents(bool mute) { muteAll_ = mute; }

// MixBlock tests this after handling starts, so an event started during a pause still gets its
// voice and its start notice but does not advance. Fade-outs freeze as well.
void AudioSystem::PauseAllEvents(bool pause) { pauseAll_ = pause; }

// Paused and muted instances count too, as only the state is looked at.
int AudioSystem::PlayingInstanceCount() const {
    int count = 0;
    for (const InstanceSlot& slot : slots_)
        if (slot.instance && slot.instance->state != PlaybackState::Stopped) ++count;
    return count;
}

AudioSystem::InstanceState* AudioSystem::FindInstance(const EventInstance& handle) {
    return const_cast<InstanceState*>(std::as_const(*this).FindInstance(handle));
}

const AudioSystem::InstanceState* AudioSystem::FindInstance(const EventInstance& handle) const {
    if (handle.system_ != this || handle.slot_ >= slots_.size()) return nullptr;
    const InstanceSlot& slot = slots_[handle.slot_];
    return slot.generation == handle.generation_ ? slot.instance.get() : nullptr;
}

AudioResult AudioSystem::StartInstance(InstanceState& instance) {
    // The voice is made at the next mix, so several calls in one frame start it once.
    instance.state = PlaybackState::Starting;
    return AudioResult::Ok;
}

// EnterStopped may destroy a released instance, so the state pointer must not be used after that
// call.
AudioResult AudioSystem::StopInstance(const EventInstance& handle, StopMode mode) {
    InstanceState* instance = FindInstance(handle);
    if (!instance) return AudioResult::InvalidHandle;
    switch (instance->state) {
        case PlaybackState::Stopped:
            break;
        case PlaybackState::Starting:
            // Never heard yet: nothing to fade.
            EnterStopped(handle.slot_, MixedSeconds());
            break;
        case PlaybackState::Playing:
        case PlaybackState::Sustaining:
        case PlaybackState::Stopping:
            // A fading stop only sets the state; MixBlock lowers fadeLevel block by block. Asking
            // again during the fade does not restart it.
            if (mode == StopMode::Immediate) EnterStopped(handle.slot_, MixedSeconds());
            else instance->state = PlaybackState::Stopping;
            break;
    }
    return AudioResult::Ok;
}

AudioResult AudioSystem::ReleaseInstance(const EventInstance& handle) {
    InstanceState* instance = FindInstance(handle);
    if (!instance) return AudioResult::InvalidHandle;
    instance->released = true;
    if (instance->state == PlaybackState::Stopped) DestroyInstance(handle.slot_);
    return AudioResult::Ok;
}

// Common end of every play, whether stopped by call, faded out or finished. The sounding flag
// pairs each stop notice with an earlier start notice, so an instance stopped before its first mix
// sends neither. Destruction comes last because the notice reads the instance.
void AudioSystem::EnterStopped(std::uint32_t slot, double timeSeconds) {
    InstanceState& instance = *slots_[slot].instance;
    instance.state = PlaybackState::Stopped;
    instance.voice.reset();
    if (instance.sounding) {
        instance.sounding = false;
        Notify(false, instance, timeSeconds);
    }
    if (instance.released) DestroyInstance(slot);
}

// The slot must hold an instance; a second call would list the slot as free twice and let two
// instances claim it.
void AudioSystem::DestroyInstance(std::uint32_t slot) {
    InstanceSlot& entry = slots_[slot];
    entry.instance.reset();
    // Stale handles must never match a later instance in the same slot; 0 is kept for "none".
    if (++entry.generation == 0) entry.generation = 1;
    freeSlots_.push_back(slot);
    --liveInstances_;
}

void AudioSystem::Notify(bool started, const InstanceState& instance, double timeSeconds) {
    const EventDescription& description = *instance.description;
    AudioEventNotice notice{description.reference, description.name, description.busPath, timeSeconds,
                            instance.attributes.position};
    if (started) backend_->OnEventStarted(notice);
    else backend_->OnEventStopped(notice);
}

// ---------------------------------------------------------------- mixing

void AudioSystem::Update(double realDeltaSeconds) {
    // A count of zero or less mixes nothing. Larger requests are cut up because block_ holds only
    // kBlockFrames stereo frames.
    int frames = backend_->FramesToRender(realDeltaSeconds);
    const bool render = backend_->NeedsSamples();
    while (frames > 0) {
        int block = std::min(frames, Mixer::kBlockFrames);
        MixBlock(block_.data(), block, render);
        backend_->Submit(block_.data(), block);
        frames -= block;
    }
}

// Always renders and submits nothing to the backend, though start and stop notices still reach it.
// The offset counts samples, hence the factor of kAudioChannels.
void AudioSystem::Mix(float* out, int frames) {
    for (int done = 0; done < frames;) {
        int block = std::min(frames - done, Mixer::kBlockFrames);
        MixBlock(out + static_cast<std::ptrdiff_t>(done) * kAudioChannels, block);
        done += block;
    }
}

void AudioSystem::MixBlock(float* out, int frames, bool render) {
    // With no device nothing reads the samples: only the timelines advance.
    if (render) std::fill(out, out + frames * kAudioChannels, 0.0f);
    // Parents precede children, so each parent's gain is ready when needed. Volumes of 0.5 for
    // master, 0.8 for SFX and 0.5 for UI give 0.5, 0.4 and 0.2; a muted bus brings everything
    // below it to 0.
    busGains_.resize(buses_.size());
    for (std::size_t i = 0; i < buses_.size(); ++i) {
        const BusState& bus = buses_[i];
        float gain = bus.mute ? 0.0f : bus.volume;
        busGains_[i] = bus.parent >= 0 ? gain * busGains_[static_cast<std::size_t>(bus.parent)] : gain;
    }
    // Starts are stamped with the block's beginning and natural ends with its end, so notice times
    // are only as fine as one block.
    const double blockStart = MixedSeconds();
    const double blockEnd = static_cast<double>(mixedFrames_ + frames) / kAudioSampleRate;

    for (std::uint32_t slot = 0; slot < slots_.size(); ++slot) {
        InstanceState* instance = slots_[slot].instance.get();
        if (!instance) continue;
        const EventDescription& description = *instance->description;
        if (instance->state == PlaybackState::Starting) {
            if (instance->sounding) Notify(false, *instance, blockStart);  // a restart ends the previous play
            instance->voice = description.generator->CreateVoice();
            instance->state = PlaybackState::Playing;
            instance->fadeLevel = 1.0f;
            // Without a previous gain the first block begins at its target level instead of
            // ramping from where the last play left off.
            instance->hasLastGain = false;
            instance->timelineSeconds = 0.0;
            instance->sounding = true;
            Notify(true, *instance, blockStart);
        }
        if (instance->state != PlaybackState::Playing && instance->state != PlaybackState::Stopping) continue;
        if (pauseAll_ || instance->paused) continue;

        float nextFade = instance->fadeLevel;
        if (instance->state == PlaybackState::Stopping) {
            // The fade is linear in frames. With 0.5 s, or 24000 frames, a 240-frame block takes
            // off 0.01, so silence comes after about 100 blocks. A fade time of zero ramps down
            // within this one block.
            const double fadeFrames = static_cast<double>(description.fadeOutSeconds) * kAudioSampleRate;
            nextFade = fadeFrames > 0.0 ? std::max(0.0f, instance->fadeLevel - static_cast<float>(frames / fadeFrames)) : 0.0f;
        }
        const StereoGain to = TargetGain(*instance, busGains_) * nextFade;
        const StereoGain from = instance->hasLastGain ? instance->lastGain : to;
        const float rate = PlaybackRate(*instance);
        // Sound time covered by this block: 240 frames at rate 2 advance it by 0.01 s, and rate 0
        // holds it still.
        const double advance = static_cast<double>(frames) * rate / kAudioSampleRate;
        // When rendering, the mixer reports the end of the voice. Otherwise it is worked out from
        // the generator's duration, and a looping event ends only by being stopped.
        const bool ended = render ? mixer_.AddVoice(*instance->voice, description.looping, rate, from, to, out, frames)
                                  : !description.looping &&
                                        instance->timelineSeconds + advance >= description.generator->Duration();
        instance->lastGain = to;
        instance->hasLastGain = true;
        instance->fadeLevel = nextFade;
        instance->timelineSeconds += advance;
        // Has to be the last use of the instance, which EnterStopped may destroy.
        if (ended || (instance->state == PlaybackState::Stopping && nextFade <= 0.0f)) EnterStopped(slot, blockEnd);
    }
    // Advanced only after the loop, so MixedSeconds gives the block's start while instances are
    // processed.
    mixedFrames_ += frames;
    if (render) Mixer::Limit(out, frames);
}

// Multiplies all volume factors, then places the result in stereo for 3D events. Event 0.5,
// instance 0.8, bus 0.5 and one volume parameter at 0.5 give 0.1. The fade is left to the caller.
StereoGain AudioSystem::TargetGain(const InstanceState& instance, const std::vector<float>& busGains) const {
    const EventDescription& description = *instance.description;
    float gain = muteAll_ ? 0.0f : description.volume * instance.volume;
    gain *= busGains[static_cast<std::size_t>(instance.busIndex)];
    for (std::size_t i = 0; i < description.parameters.size(); ++i)
        if (description.parameters[i].target == ParameterTarget::Volume) gain *= instance.parameters[i];
    StereoGain placed{1.0f, 1.0f};
    if (description.is3D)
        placed = Mixer::Spatialise(instance.attributes, listener_, description.minDistance, description.maxDistance);
    return placed * gain;
}

// Pitch parameters are plain speed factors that multiply, and the limit applies to the product:
// two at 8 make 64, clamped to 16.
float AudioSystem::PlaybackRate(const InstanceState& instance) const {
    const EventDescription& description = *instance.description;
    float rate = 1.0f;
    for (std::size_t i = 0; i < description.parameters.size(); ++i)
        if (description.parameters[i].target == ParameterTarget::Pitch) rate *= instance.parameters[i];
    return std::clamp(rate, kMinimumRate, kMaximumRate);
}

}  // namespace engine
