#pragma once

#include "engine/core/Component.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace game {

// Moves the gate vehicle's body along the road as its animator plays: in from the left during
// the arrival clip, standing at the stop while parked, off to the right during the departure.
// The vehicle's own object stays at the stop, where the guests step out.
class VehicleMotion : public engine::Component {
public:
    engine::Animator* anim = nullptr;   // the vehicle's animator
    engine::Transform* body = nullptr;  // moved along the vehicle's local x axis
    float roadLength = 24.0f;           // units from the stop to where the body comes from and goes to

    void LateUpdate() override;
};

}  // namespace game
