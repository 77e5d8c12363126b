#pragma once

#include <memory>

#include "engine/anim/AnimatorController.h"

namespace engine {

// Clip lengths of the walking figure's controller, seconds.
struct GuestControllerSettings {
    float idleLength = 2.0f;         // the plain idle loop
    float idleVariantLength = 2.0f;  // each idle variant loop
    int idleVariants = 2;            // variants on "IdleBlend" 1, 3, 5 ... (the plain idle on 0, 2, 4 ...)
    float walkLength = 0.8f;         // one walk cycle
    float jumpLength = 0.9f;         // the jump, once
    float moveBlend = 0.1f;          // cross-fade between idle and walk
    // The jump holds its last pose until "Moving" or this normalised time, then settles to idle.
    float jumpSettleTime = 1.5f;
};

// Clip lengths of the vehicle's controller, seconds.
struct VehicleControllerSettings {
    float arrivalLength = 2.0f;    // driving up to the stop
    float departureLength = 2.0f;  // driving away
    float parkedLength = 1.0f;     // the idle loop at the stop
    float awayLength = 1.0f;       // the idle loop while no vehicle is shown
};

// The two controllers the park's figures play.
class AnimatorControllerPresets {
public:
    // States and parameters of the walking figure.
    static constexpr const char* kIdle = "Idle";
    static constexpr const char* kWalk = "Walk";
    static constexpr const char* kJump = "Jump";
    static constexpr const char* kMoving = "Moving";        // bool: walking
    static constexpr const char* kJumpTrigger = "Jump";     // trigger: jump once, from any state
    static constexpr const char* kIdleBlend = "IdleBlend";  // float: which idle plays

    // States, triggers and events of the vehicle.
    static constexpr const char* kAway = "Away";
    static constexpr const char* kArrive = "Arrive";
    static constexpr const char* kParked = "Parked";
    static constexpr const char* kLeave = "Leave";
    static constexpr const char* kCome = "Come";
    static constexpr const char* kGo = "Go";
    static constexpr const char* kOnArrived = "OnArrived";    // at the end of the arrival clip
    static constexpr const char* kOnReturned = "OnReturned";  // at the end of the departure clip

    // "Idle" (default; a blend tree on "IdleBlend" whose odd values play a variant), "Walk",
    // "Jump". Idle <-> Walk on "Moving"; "Jump" from any state; Jump -> Walk on "Moving", else
    // back to Idle at jumpSettleTime.
    static std::shared_ptr<AnimatorController> Guest(const GuestControllerSettings& settings = {});

    // "Away" (default) -> "Come" -> "Arrive" (raises "OnArrived" at its end) -> "Parked" ->
    // "Go" -> "Leave" (raises "OnReturned" at its end) -> "Away".
    static std::shared_ptr<AnimatorController> Vehicle(const VehicleControllerSettings& settings = {});
};

}  // namespace engine
