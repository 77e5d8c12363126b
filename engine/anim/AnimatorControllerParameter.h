#pragma once

#include <string>

namespace engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

// A named value of a controller that transitions test; each animator keeps its own copy,
// starting from these defaults.
struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Bool;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;  // also a trigger's initial state
};

}  // namespace engine
