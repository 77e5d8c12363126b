/*
 * Carries out calls on a playing instance by looking up its record in the audio system each time,
 * so a handle may outlive the instance it names. Start, Stop and Release hand the work to the
 * system; the other calls read or write the record in place. Volume, pause, placement and
 * parameter values belong to the instance, while names, ranges and the event id come from the
 * description it points at. On failure outputs are left untouched, except by GetPlaybackState.
 */
#include "engine/audio/EventInstance.h"

#include <cmath>

#include "engine/audio/AudioSystem.h"

namespace engine {

bool EventInstance::IsValid() const { return system_ && system_->FindInstance(*this); }

AudioResult EventInstance::Start() {
    auto* instance = system_ ? system_->FindInstance(*this) : nullptr;
    if (!instance) return AudioResult::InvalidHandle;
    return system_->StartInstance(*instance);
}

AudioResult EventInstance::Stop(StopMode mode) {
    if (!system_) return AudioResult::InvalidHandle;
    // Only an empty handle is caught above. The handle itself is passed on, not a record, so a
    // stale one is for StopInstance to answer; Release works the same way.
    return system_->StopInstance(*this, mode);
}

AudioResult EventInstance::Release() {
    if (!system_) return AudioResult::InvalidHandle;
    return system_->ReleaseInstance(*this);
}

AudioResult EventInstance::GetPlaybackState(PlaybackState& state) const {
    const auto* instance = system_ ? system_->FindInstance(*this) : nullptr;
    // Set on failure too, which lets callers such as EventEmitter::IsPlaying ignore the result.
    state = instance ? instance->state : PlaybackState::Stopped;
    return instance ? AudioResult::Ok : AudioResult::InvalidHandle;
}

AudioResult EventInstance::SetParameterByName(std::string_view name, float value) {
    auto* instance = system_ ? system_->FindInstance(*this) : nullptr;
    if (!instance) return AudioResult::InvalidHandle;
    // The index serves two lists: the description's parameters and the instance's current values.
    // Both must keep the same order and length.
    int index = instance->description->FindParameter(name);
    if (index < 0) return AudioResult::ParameterNotFound;
    // Tested after the name, so NaN for an unknown parameter answers ParameterNotFound. Infinity
    // is not refused here and goes on to Clamp.
    if (std::isnan(value)) return AudioResult::InvalidParameter;
    const ParameterDescription& parameter = instance->description->parameters[static_cast<std::size_t>(index)];
    // The clamped value is what is kept: with a range of 0 to 1, setting 3 makes
    // GetParameterByName return 1.
    instance->parameters[static_cast<std::size_t>(index)] = parameter.Clamp(value);
    return AudioResult::Ok;
}

AudioResult EventInstance::GetParameterByName(std::string_view name, float& value) const {
    const auto* instance = system_ ? system_->FindInstance(*this) : nullptr;
    if (!instance) return AudioResult::InvalidHandle;
    int index = instance->description->FindParameter(name);
    if (index < 0) return AudioResult::ParameterNotFound;
    value = instance->parameters[static_cast<std::size_t>(index)];
    return AudioResult::Ok;
}

AudioResult EventInstance::Set3DAttributes(const Attributes3D& attributes) {
    auto* instance = system_ ? system_->FindInstance(*this) : nullptr;
    if (!instance) return AudioResult::InvalidHandle;
    instance->attributes = attributes;
    return AudioResult::Ok;
}

AudioResult EventInstance::Get3DAttributes(Attributes3D& attributes) const {
    const auto* instance = system_ ? system_->FindInstance(*this) : nullptr;
    if (!instance) return AudioResult::InvalidHandle;
    attributes = instance->attributes;
    return AudioResult::Ok;
}

AudioResult EventInstance::SetVolume(float volume) {
    auto* instance = system_ ? system_->FindInstance(*this) : nullptr;
    if (!instance) return AudioResult::InvalidHandle;
    // Zero is accepted; -0.5, NaN and infinity are refused and leave the earlier volume in place.
    if (!(volume >= 0.0f) || std::isinf(volume)) return AudioResult::InvalidParameter;
    instance->volume = volume;
    return AudioResult::Ok;
}

AudioResult EventInstance::GetVolume(float& volume) const {
    const auto* instance = system_ ? system_->FindInstance(*this) : nullptr;
    if (!instance) return AudioResult::InvalidHandle;
    volume = instance->volume;
    return AudioResult::Ok;
}

AudioResult EventInstance::SetPaused(bool paused) {
    auto* instance = system_ ? system_->FindInstance(*this) : nullptr;
    if (!instance) return AudioResult::InvalidHandle;
    // Only the flag changes. The playback state is a separate field, so pausing does not by itself
    // make GetPlaybackState report Stopped.
    instance->paused = paused;
    return AudioResult::Ok;
}

AudioResult EventInstance::GetPaused(bool& paused) const {
    const auto* instance = system_ ? system_->FindInstance(*this) : nullptr;
    if (!instance) return AudioResult::InvalidHandle;
    paused = instance->paused;
    return AudioResult::Ok;
}

AudioResult EventInstance::GetTimelinePosition(int& milliseconds) const {
    const auto* instance = system_ ? system_->FindInstance(*this) : nullptr;
    if (!instance) return AudioResult::InvalidHandle;
    // The cast drops the fraction: 1.2345 seconds reads as 1234.
    milliseconds = static_cast<int>(instance->timelineSeconds * 1000.0);
    return AudioResult::Ok;
}

AudioResult EventInstance::GetEventReference(EventReference& reference) const {
    const auto* instance = system_ ? system_->FindInstance(*this) : nullptr;
    if (!instance) return AudioResult::InvalidHandle;
    reference = instance->description->reference;
    return AudioResult::Ok;
}

AudioResult EventInstance::GetDescription(const EventDescription*& description) const {
    const auto* instance = system_ ? system_->FindInstance(*this) : nullptr;
    if (!instance) return AudioResult::InvalidHandle;
    // Hands out the shared description itself, not a copy; the caller does not own it.
    description = instance->description;
    return AudioResult::Ok;
}

}  // namespace engine
