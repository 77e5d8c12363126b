#pragma once

#include <string_view>

#include "engine/audio/EventInstance.h"
#include "engine/audio/EventReference.h"
#include "engine/core/Component.h"

namespace engine {

// The moments of an object's life an emitter can start or stop its sound on.
enum class EmitterGameEvent { None, ObjectStart, ObjectDestroy, ObjectEnable, ObjectDisable };

// Plays one sound event from a scene object: on a life-cycle moment of its object or when told,
// placed at the object and following it while it plays. Uses the running Engine's AudioSystem;
// without one it stays silent.
class EventEmitter : public Component {
public:
    // The settings can come with AddComponent, since OnEnable runs inside it on an active object.
    explicit EventEmitter(EventReference reference = {}, EmitterGameEvent play = EmitterGameEvent::None,
                          EmitterGameEvent stop = EmitterGameEvent::None)
        : eventReference(reference), playEvent(play), stopEvent(stop) {}

    EventReference eventReference;                      // the sound; a change applies at the next Play
    EmitterGameEvent playEvent = EmitterGameEvent::None;  // when to Play by itself
    EmitterGameEvent stopEvent = EmitterGameEvent::None;  // when to Stop by itself
    bool allowFadeout = true;  // Stop fades out as the event is authored, else cuts at once

    // Starts the event at the object's position. A one-shot played again while still sounding
    // overlaps the earlier play; a loop already playing carries on.
    void Play();
    // Stops and releases what this emitter plays, if anything.
    void Stop();
    bool IsPlaying() const;
    // Sets a parameter on the playing instance.
    AudioResult SetParameter(std::string_view name, float value);
    // The instance of the last Play; empty before it and after Stop.
    const EventInstance& instance() const { return instance_; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void HandleGameEvent(EmitterGameEvent moment);
    Attributes3D Placement() const;

    EventInstance instance_;
    EventReference playing_;  // the reference instance_ was made from
};

}  // namespace engine
