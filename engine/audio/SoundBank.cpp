/*
 * Copies a bank's buses and events into an audio system, buses first so that they are in place
 * when events register, and looks events up by name.
 */
#include "engine/audio/SoundBank.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

AudioResult SoundBank::Load(AudioSystem& system) const {
    AudioResult first = AudioResult::Ok;
    // An invalid bus handle counts as InvalidParameter, unless an earlier failure is already held.
    for (const std::string& path : buses_)
        if (!system.AddBus(path).IsValid() && first == AudioResult::Ok) first = AudioResult::InvalidParameter;
    for (const EventDescription& event : events_) {
        AudioResult result = system.RegisterEvent(event);
        if (result != AudioResult::Ok && first == AudioResult::Ok) first = result;
    }
    return first;
}

// The first match wins; a later AddEvent may move the storage and invalidate the pointer.
const EventDescription* SoundBank::FindEvent(std::string_view eventName) const {
    for (const EventDescription& event : events_)
        if (event.name == eventName) return &event;
    return nullptr;
}

}  // namespace engine
