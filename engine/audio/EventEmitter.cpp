/*
 * Drives one event instance from a component's life-cycle callbacks. Start, enable, disable and
 * destroy each pass their moment to HandleGameEvent, which plays or stops on a match, while
 * LateUpdate keeps a live instance at the object's transform. playing_ remembers what instance_
 * was made from, so Play can tell a repeat from a changed event. A valid handle is released before
 * it is dropped, so its instance can be destroyed once it stops.
 */
#include "engine/audio/EventEmitter.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

void EventEmitter::Play() {
    AudioSystem* audio = AudioSystem::Instance();
    if (!audio) return;
    if (eventReference.IsNull()) {
        Log::Warning("Audio: emitter on \"" + gameObject().name + "\" has no event to play");
        return;
    }
    if (instance_.IsValid() && playing_ == eventReference) {
        const EventDescription* description = nullptr;
        // The result can be ignored because IsValid has just passed, so the pointer is filled in.
        instance_.GetDescription(description);
        if (description->looping) {
            // A loop that has stopped but still has its instance falls through and is started
            // again on it.
            if (IsPlaying()) return;
        } else {
            // The earlier play finishes by itself; this one starts afresh beside it.
            instance_.Release();
            instance_ = EventInstance();
        }
    } else if (instance_.IsValid()) {
        // The event was changed since the last play: the old sound gives way.
        instance_.Stop(allowFadeout ? StopMode::AllowFadeOut : StopMode::Immediate);
        instance_.Release();
        instance_ = EventInstance();
    }
    // There is no instance here on a first play, after Stop, after either branch above let one go,
    // or once the handle has gone stale.
    if (!instance_.IsValid()) {
        instance_ = audio->CreateInstance(eventReference);
        playing_ = eventReference;
        if (!instance_.IsValid()) return;
    }
    // Placed before Start, so the sound does not begin at the position of an earlier play.
    instance_.Set3DAttributes(Placement());
    instance_.Start();
}

void EventEmitter::Stop() {
    if (!instance_.IsValid()) return;
    instance_.Stop(allowFadeout ? StopMode::AllowFadeOut : StopMode::Immediate);
    instance_.Release();
    instance_ = EventInstance();
}

bool EventEmitter::IsPlaying() const {
    PlaybackState state;
    // Writes the state even for an empty or stale handle, so it is never read uninitialised.
    instance_.GetPlaybackState(state);
    return state != PlaybackState::Stopped;
}

AudioResult EventEmitter::SetParameter(std::string_view name, float value) {
    return instance_.SetParameterByName(name, value);
}

void EventEmitter::Start() { HandleGameEvent(EmitterGameEvent::ObjectStart); }

void EventEmitter::OnEnable() { HandleGameEvent(EmitterGameEvent::ObjectEnable); }

void EventEmitter::OnDisable() { HandleGameEvent(EmitterGameEvent::ObjectDisable); }

void EventEmitter::OnDestroy() {
    // Runs before the clean-up so that a Play set for this moment still happens: a one-shot
    // started here rings out, a loop is stopped again below.
    HandleGameEvent(EmitterGameEvent::ObjectDestroy);
    if (!instance_.IsValid()) return;
    // A one-shot may ring out; a loop would otherwise play on with no one left to stop it.
    const EventDescription* description = nullptr;
    instance_.GetDescription(description);
    if (description->looping) instance_.Stop(allowFadeout ? StopMode::AllowFadeOut : StopMode::Immediate);
    instance_.Release();
    instance_ = EventInstance();
}

void EventEmitter::LateUpdate() {
    if (instance_.IsValid()) instance_.Set3DAttributes(Placement());
}

void EventEmitter::HandleGameEvent(EmitterGameEvent moment) {
    if (moment == EmitterGameEvent::None) return;
    // Play comes first, so an emitter with the same moment for both starts its sound and stops it
    // straight away.
    if (playEvent == moment) Play();
    if (stopEvent == moment) Stop();
}

Attributes3D EventEmitter::Placement() const {
    const Transform& place = transform();
    Attributes3D attributes;
    attributes.position = place.position();
    attributes.forward = place.forward();
    attributes.up = place.up();
    return attributes;
}

}  // namespace engine
