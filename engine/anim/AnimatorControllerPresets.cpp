/*
 * Assembles two ready-made controllers from clip lengths in seconds, adding parameters, then
 * states, then transitions. That order matters: a transition's source state has to exist already,
 * and the state added first becomes the default.
 */
#include "engine/anim/AnimatorControllerPresets.h"

#include <algorithm>
#include <string>

namespace engine {

std::shared_ptr<AnimatorController> AnimatorControllerPresets::Guest(const GuestControllerSettings& settings) {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Guest";
    c->AddParameter(kMoving, AnimatorControllerParameterType::Bool);
    c->AddParameter(kJumpTrigger, AnimatorControllerParameterType::Trigger);
    c->AddParameter(kIdleBlend, AnimatorControllerParameterType::Float);

    // Even blend values are the plain idle, odd ones the variants: a variant plays while the
    // value sits one above an even value.
    BlendTree idles;
    idles.blendParameter = kIdleBlend;
    // A zero or negative setting still gives one pair. With 2 variants the plain idle sits at 0
    // and 2, IdleVariant1 at 1 and IdleVariant2 at 3.
    const int variants = std::max(1, settings.idleVariants);
    for (int a = 1; a <= variants; ++a) {
        idles.AddChild(static_cast<float>(2 * a - 2), AnimationClip{"Idle", settings.idleLength, true, {}});
        idles.AddChild(static_cast<float>(2 * a - 1),
                       AnimationClip{"IdleVariant" + std::to_string(a), settings.idleVariantLength, true, {}});
    }
    c->AddState(kIdle, std::move(idles));
    c->AddState(kWalk, AnimationClip{"Walk", settings.walkLength, true, {}});
    c->AddState(kJump, AnimationClip{"Jump", settings.jumpLength, false, {}});

    c->AddTransition(kIdle, kWalk).AddCondition(AnimatorConditionMode::If, 0.0f, kMoving).SetDuration(settings.moveBlend);
    c->AddTransition(kWalk, kIdle).AddCondition(AnimatorConditionMode::IfNot, 0.0f, kMoving).SetDuration(settings.moveBlend);
    AnimatorStateTransition& jump = c->AddAnyStateTransition(kJump).AddCondition(AnimatorConditionMode::If, 0.0f, kJumpTrigger);
    // A trigger set during the jump does not restart it.
    jump.canTransitionToSelf = false;
    // Added before the exit to idle because transitions are tested in order: a figure moving at
    // the settle time walks on.
    c->AddTransition(kJump, kWalk).AddCondition(AnimatorConditionMode::If, 0.0f, kMoving).SetDuration(settings.moveBlend);
    // Counted in clip lengths: with the defaults, 1.5 times 0.9 s is 1.35 s, so the last pose
    // holds for 0.45 s before the fade starts.
    c->AddTransition(kJump, kIdle).SetExitTime(settings.jumpSettleTime).SetDuration(settings.moveBlend);
    return c;
}

std::shared_ptr<AnimatorController> AnimatorControllerPresets::Vehicle(const VehicleControllerSettings& settings) {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Vehicle";
    c->AddParameter(kCome, AnimatorControllerParameterType::Trigger);
    c->AddParameter(kGo, AnimatorControllerParameterType::Trigger);

    c->AddState(kAway, AnimationClip{"Away", settings.awayLength, true, {}});
    AnimationClip arrive{"Arrive", settings.arrivalLength, false, {}};
    // Added before the clip is moved into its state. An update raises the events it passes before
    // taking a transition, so this one precedes the exit to Parked.
    arrive.AddEvent(arrive.playbackLength(), kOnArrived);
    c->AddState(kArrive, std::move(arrive));
    c->AddState(kParked, AnimationClip{"Parked", settings.parkedLength, true, {}});
    AnimationClip leave{"Leave", settings.departureLength, false, {}};
    leave.AddEvent(leave.playbackLength(), kOnReturned);
    c->AddState(kLeave, std::move(leave));

    c->AddTransition(kAway, kArrive).AddCondition(AnimatorConditionMode::If, 0.0f, kCome);
    c->AddTransition(kArrive, kParked).SetExitTime(1.0f);
    // A trigger stays set until consumed, so kGo set during the arrival takes effect once Parked
    // plays.
    c->AddTransition(kParked, kLeave).AddCondition(AnimatorConditionMode::If, 0.0f, kGo);
    c->AddTransition(kLeave, kAway).SetExitTime(1.0f);
    return c;
}

}  // namespace engine
