#pragma once

#include "engine/anim/AnimatorStateInfo.h"

namespace engine {

class Animator;

// Code attached to a state of a controller. Each animator gets its own copy of the behaviour
// (copied from the one added to the controller), so fields keep per-object state.
// For a state: OnStateEnter on the update it starts, OnStateUpdate on each later update while it
// plays (both states during a cross-fade), OnStateExit on the update it ends.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
};

}  // namespace engine
