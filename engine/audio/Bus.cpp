/*
 * Looks up the bus record owned by the audio system on every call, then reads or writes it
 * directly, so the handle keeps no mixing state of its own. The lookup comes before any check of
 * the arguments, and an output argument is written only when the answer is Ok.
 */
#include "engine/audio/Bus.h"

#include <cmath>

#include "engine/audio/AudioSystem.h"

namespace engine {

bool Bus::IsValid() const { return system_ && system_->FindBus(*this); }

AudioResult Bus::SetMute(bool mute) {
    auto* bus = system_ ? system_->FindBus(*this) : nullptr;
    if (!bus) return AudioResult::InvalidHandle;
    bus->mute = mute;
    return AudioResult::Ok;
}

AudioResult Bus::GetMute(bool& mute) const {
    const auto* bus = system_ ? system_->FindBus(*this) : nullptr;
    if (!bus) return AudioResult::InvalidHandle;
    mute = bus->mute;
    return AudioResult::Ok;
}

AudioResult Bus::SetVolume(float volume) {
    auto* bus = system_ ? system_->FindBus(*this) : nullptr;
    if (!bus) return AudioResult::InvalidHandle;
    // NaN fails every comparison, so the negated test refuses it along with negatives, where
    // `volume < 0.0f` would let it in. Infinity passes that test and needs its own.
    if (!(volume >= 0.0f) || std::isinf(volume)) return AudioResult::InvalidParameter;
    bus->volume = volume;
    return AudioResult::Ok;
}

AudioResult Bus::GetVolume(float& volume) const {
    const auto* bus = system_ ? system_->FindBus(*this) : nullptr;
    if (!bus) return AudioResult::InvalidHandle;
    volume = bus->volume;
    return AudioResult::Ok;
}

AudioResult Bus::GetPath(std::string& path) const {
    const auto* bus = system_ ? system_->FindBus(*this) : nullptr;
    if (!bus) return AudioResult::InvalidHandle;
    path = bus->path;
    return AudioResult::Ok;
}

AudioResult Bus::IsSilenced(bool& silenced) const {
    if (!IsValid()) return AudioResult::InvalidHandle;
    // The index goes to the system as it is, so the validity check has to come first; an empty
    // handle holds -1.
    silenced = system_->IsSilenced(index_);
    return AudioResult::Ok;
}

}  // namespace engine
