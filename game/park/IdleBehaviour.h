#pragma once

#include "engine/anim/StateMachineBehaviour.h"

namespace game {

// On the idle state of the guest's animator: after a while of plain idling it swaps in one of
// the idle variants for a loop, through the blend parameter "IdleBlend".
class IdleBehaviour : public engine::StateMachineBehaviour {
public:
    float timeUntilSwitch = 5.0f;  // seconds of plain idle before a variant may start
    int numberOfIdleAnim = 2;      // idle variants
    bool isIdle = false;           // a variant is playing
    float idleTime = 0.0f;         // seconds in the plain idle since the last variant
    int idleAnimIndex = 0;         // value written to "IdleBlend"

    void ResetIdle();

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                       int layerIndex) override;
};

}  // namespace game
