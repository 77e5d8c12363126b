/*
 * Builds a state machine's data by appending to deques, and finds entries by scanning for their
 * name. The Add functions return references into those deques; appending to a deque leaves
 * references to earlier elements valid, so callers can go on configuring what they got. A state
 * must be added before it is named as the default or as a transition's source, while destinations
 * are stored as names without a check.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/core/Log.h"

namespace engine {

AnimatorControllerParameter& AnimatorController::AddParameter(const std::string& parameterName,
                                                              AnimatorControllerParameterType type) {
    const int existing = ParameterIndex(parameterName);
    if (existing >= 0) {
        Log::Warning("AnimatorController '" + name + "': parameter '" + parameterName + "' already exists");
        return parameters_[static_cast<std::size_t>(existing)];
    }
    // The default value fields start at zero or false; a caller changes them through the returned
    // reference.
    parameters_.push_back({parameterName, type});
    return parameters_.back();
}

AnimatorState& AnimatorController::AddState(const std::string& stateName) {
    if (AnimatorState* existing = FindState(stateName)) {
        Log::Warning("AnimatorController '" + name + "': state '" + stateName + "' already exists");
        return *existing;
    }
    states_.emplace_back();
    states_.back().name = stateName;
    return states_.back();
}

AnimatorState& AnimatorController::AddState(const std::string& stateName, AnimationClip clip) {
    // Asked before AddState, since afterwards a state of that name exists either way. Adding
    // "Idle" with clip A and then with clip B returns the first state, still holding A.
    const bool existed = FindState(stateName) != nullptr;
    AnimatorState& state = AddState(stateName);
    if (!existed) state.clip = std::move(clip);
    return state;
}

AnimatorState& AnimatorController::AddState(const std::string& stateName, BlendTree blendTree) {
    const bool existed = FindState(stateName) != nullptr;
    AnimatorState& state = AddState(stateName);
    if (!existed) state.blendTree = std::move(blendTree);
    return state;
}

void AnimatorController::SetDefaultState(const std::string& stateName) {
    const int index = StateIndex(stateName);
    if (index < 0) {
        Log::Warning("AnimatorController '" + name + "': default state '" + stateName + "' does not exist");
        return;
    }
    // Kept as an index, which stays right because states are appended at the end; a failed call
    // leaves the earlier default.
    defaultState_ = index;
}

AnimatorStateTransition& AnimatorController::AddTransition(const std::string& from, const std::string& to) {
    AnimatorState* source = FindState(from);
    if (!source) {
        Log::Warning("AnimatorController '" + name + "': transition from unknown state '" + from + "' is ignored");
        // orphan_ lies outside states_, so the transition leads out of no listed state, yet the
        // caller still gets a real object to chain conditions on.
        source = &orphan_;
    }
    source->transitions.emplace_back();
    source->transitions.back().destinationState = to;
    return source->transitions.back();
}

AnimatorStateTransition& AnimatorController::AddAnyStateTransition(const std::string& to) {
    anyState_.emplace_back();
    anyState_.back().destinationState = to;
    return anyState_.back();
}

AnimatorState* AnimatorController::FindState(const std::string& stateName) {
    for (AnimatorState& s : states_)
        if (s.name == stateName) return &s;
    return nullptr;
}

const AnimatorState* AnimatorController::FindState(const std::string& stateName) const {
    for (const AnimatorState& s : states_)
        if (s.name == stateName) return &s;
    return nullptr;
}

int AnimatorController::StateIndex(const std::string& stateName) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == stateName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::ParameterIndex(const std::string& parameterName) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == parameterName) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
