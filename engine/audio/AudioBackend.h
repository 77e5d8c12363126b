#pragma once

#include <string_view>

#include <glm/vec3.hpp>

#include "engine/audio/EventReference.h"

namespace engine {

// What the mixer tells a backend when an event instance begins or ends sounding. The views are
// valid during the call only.
struct AudioEventNotice {
    EventReference event;
    std::string_view name;     // the event's registered name
    std::string_view busPath;  // the bus it plays on
    double timeSeconds = 0.0;  // mixer time: frames mixed so far / sample rate
    glm::vec3 position{0.0f};  // the instance's 3D position at that moment
};

// Where mixed audio goes. The audio system asks on every update how much to mix, then hands
// the mixed blocks over, all on the main thread. A backend that feeds a device thread buffers
// the blocks (StreamAudioBackend); headless ones are clocked by the update's time step.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Frames to mix during this update, given the real (unscaled) time since the last one.
    virtual int FramesToRender(double realDeltaSeconds) = 0;
    // One mixed block of interleaved stereo.
    virtual void Submit(const float* interleaved, int frames) = 0;
    // Whether the blocks must hold real samples. A backend that discards them lets the system
    // advance every sound's timeline without synthesising it: same starts and ends, no cost.
    virtual bool NeedsSamples() const { return true; }

    virtual void OnEventStarted(const AudioEventNotice& notice) { (void)notice; }
    virtual void OnEventStopped(const AudioEventNotice& notice) { (void)notice; }
};

}  // namespace engine
