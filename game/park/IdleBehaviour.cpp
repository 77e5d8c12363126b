/*
 * Plays an idle loop and, once enough time has passed, switches to a randomly drawn variant for
 * the rest of one loop, steering both through a single blend parameter.
 */
#include "game/park/IdleBehaviour.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace game {

namespace {
// The plain idle is at the start of a loop below this fraction; a variant ends above 1 minus it.
constexpr float kLoopEdge = 0.02f;
const int kIdleBlend = engine::Animator::StringToHash("IdleBlend");
}  // namespace

void IdleBehaviour::ResetIdle() {
    // Steps back only from a running variant; unguarded, a repeated reset would push the index
    // below its even value.
    if (isIdle) idleAnimIndex -= 1;
    isIdle = false;
    idleTime = 0.0f;
}

void IdleBehaviour::OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo&, int) {
    ResetIdle();
}

void IdleBehaviour::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                                  int) {
    const float fraction = stateInfo.normalizedTime - std::floor(stateInfo.normalizedTime);
    if (!isIdle) {
        idleTime += engine::Time::deltaTime();
        // Past the time limit, the switch still waits for a loop to begin, so the variant starts
        // near its first frame.
        if (idleTime > timeUntilSwitch && fraction < kLoopEdge) {
            isIdle = true;
            const int a = engine::Random::Range(1, numberOfIdleAnim + 1);
            // Variants take odd values: a draw of 3 gives 5, and the later decrement lands on 4,
            // plain idle again.
            idleAnimIndex = 2 * a - 1;
        }
    } else if (fraction > 1.0f - kLoopEdge) {
        idleAnimIndex -= 1;
        isIdle = false;
        idleTime = 0.0f;
    }
    animator.SetFloat(kIdleBlend, static_cast<float>(idleAnimIndex));
}

}  // namespace game
