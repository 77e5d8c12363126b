#pragma once

#include <string>

namespace engine {

// What a parameter of an event acts on, so generators stay unaware of parameters.
enum class ParameterTarget {
    None,    // stored and readable only; scene scripts may use it as a value holder
    Volume,  // multiplies the instance's gain by the value
    Pitch,   // multiplies the playback rate by the value (1 = as authored)
};

// One named, bounded control of an event, set on each instance.
struct ParameterDescription {
    std::string name;
    float minimum = 0.0f;
    float maximum = 1.0f;
    float defaultValue = 0.0f;  // the value of a fresh instance
    ParameterTarget target = ParameterTarget::None;

    float Clamp(float value) const { return value < minimum ? minimum : (value > maximum ? maximum : value); }
};

}  // namespace engine
