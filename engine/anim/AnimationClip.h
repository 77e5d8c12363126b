#pragma once

#include <string>
#include <vector>

namespace engine {

// A named call made when a clip's playback passes a time (the vehicle's "OnArrived" at the end
// of its arrival). Animators raise it to the handlers bound to `functionName`.
struct AnimationEvent {
    float time = 0.0f;           // seconds into the clip, 0..length
    std::string functionName;
    std::string stringParameter;  // optional payload for the handler
};

// A piece of animation known by its name, length and loop flag; the frontend poses meshes from
// the clip name and the normalised time the animator reports.
struct AnimationClip {
    std::string name;
    float length = 1.0f;  // seconds; non-positive or non-finite lengths play as 1 s
    bool loop = false;
    std::vector<AnimationEvent> events;  // sorted by time when added through AddEvent

    AnimationClip& AddEvent(float time, std::string functionName, std::string stringParameter = {});
    // The length used for playback (the safe value for a bad length).
    float playbackLength() const;
};

}  // namespace engine
