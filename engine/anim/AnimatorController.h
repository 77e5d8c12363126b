#pragma once

#include <deque>
#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorControllerParameter.h"
#include "engine/anim/AnimatorState.h"
#include "engine/anim/AnimatorStateTransition.h"
#include "engine/anim/BlendTree.h"

namespace engine {

// The data of an animation state machine (one layer): parameters, states, transitions and the
// state it starts in. Built in code, then shared by every animator that plays it:
//
//   auto controller = std::make_shared<AnimatorController>();
//   controller->AddParameter("Moving", AnimatorControllerParameterType::Bool);
//   controller->AddState("Idle", idleClip);
//   controller->AddState("Walk", walkClip);
//   controller->AddTransition("Idle", "Walk").AddCondition(AnimatorConditionMode::If, 0, "Moving");
//   animator.SetController(controller);
//
// References returned by the Add functions stay valid while the controller lives. Changes after
// an animator took the controller reach that animator at its next SetController.
class AnimatorController {
public:
    std::string name;

    // A second parameter or state of the same name is refused with a warning (the first is returned).
    AnimatorControllerParameter& AddParameter(const std::string& parameterName, AnimatorControllerParameterType type);
    AnimatorState& AddState(const std::string& stateName);  // plays nothing, 1 s long
    AnimatorState& AddState(const std::string& stateName, AnimationClip clip);
    AnimatorState& AddState(const std::string& stateName, BlendTree blendTree);
    // The first state added is the default unless this names another.
    void SetDefaultState(const std::string& stateName);

    AnimatorStateTransition& AddTransition(const std::string& from, const std::string& to);
    // Tested before the current state's own transitions, from whatever state plays.
    AnimatorStateTransition& AddAnyStateTransition(const std::string& to);

    const std::deque<AnimatorControllerParameter>& parameters() const { return parameters_; }
    const std::deque<AnimatorState>& states() const { return states_; }
    const std::deque<AnimatorStateTransition>& anyStateTransitions() const { return anyState_; }
    int defaultStateIndex() const { return states_.empty() ? -1 : defaultState_; }

    AnimatorState* FindState(const std::string& stateName);
    const AnimatorState* FindState(const std::string& stateName) const;
    int StateIndex(const std::string& stateName) const;  // -1 if none
    int ParameterIndex(const std::string& parameterName) const;  // -1 if none

private:
    std::deque<AnimatorControllerParameter> parameters_;
    std::deque<AnimatorState> states_;
    std::deque<AnimatorStateTransition> anyState_;
    AnimatorState orphan_;  // the holder of transitions from a state that does not exist
    int defaultState_ = 0;
};

}  // namespace engine
