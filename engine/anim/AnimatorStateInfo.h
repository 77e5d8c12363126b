#pragma once

#include <string>

namespace engine {

// What a layer of an animator is playing, as read by game code and the frontend.
struct AnimatorStateInfo {
    std::string name;        // the state's name, empty when nothing plays
    int shortNameHash = 0;   // Animator::StringToHash(name)
    // Whole loops played plus the fraction of the current one: 0.5 halfway through the first
    // play, 2.25 a quarter into the third. A non-looping state keeps counting past 1.
    float normalizedTime = 0.0f;
    float length = 0.0f;     // seconds of one play at speed 1
    float speed = 1.0f;      // the state's own speed
    float speedMultiplier = 1.0f;  // the animator's speed
    bool loop = false;

    bool IsName(const std::string& stateName) const { return !name.empty() && name == stateName; }
};

// Progress of a cross-fade between two states.
struct AnimatorTransitionInfo {
    float normalizedTime = 0.0f;  // 0 at its start, 1 at its end
    float duration = 0.0f;        // seconds
};

}  // namespace engine
