#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimatorCondition.h"

namespace engine {

// A way out of a state (or out of any state): taken on the first update where every condition
// holds and, with an exit time, the state's normalised time passes `exitTime`. A transition
// without conditions needs an exit time. Triggers its conditions test are consumed when taken.
struct AnimatorStateTransition {
    std::string destinationState;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    // Normalised time of the source state; below 1 it is tested on every loop.
    float exitTime = 1.0f;
    // Cross-fade length: seconds when hasFixedDuration, else a fraction of the source's length.
    float duration = 0.0f;
    bool hasFixedDuration = true;
    float offset = 0.0f;  // normalised time at which the destination starts
    // Any-state transitions only: whether it may restart the state it leads to.
    bool canTransitionToSelf = true;

    AnimatorStateTransition& AddCondition(AnimatorConditionMode mode, float threshold, std::string parameter) {
        conditions.push_back({mode, std::move(parameter), threshold});
        return *this;
    }
    AnimatorStateTransition& SetExitTime(float normalizedTime) {
        hasExitTime = true;
        exitTime = normalizedTime;
        return *this;
    }
    AnimatorStateTransition& SetDuration(float seconds) {
        duration = seconds;
        hasFixedDuration = true;
        return *this;
    }
};

}  // namespace engine
