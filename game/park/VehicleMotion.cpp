/*
 * Derives the body's x offset afresh each frame from the animator's current state and progress,
 * leaving y and z as they are.
 */
#include "game/park/VehicleMotion.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerPresets.h"
#include "engine/anim/Easing.h"
#include "engine/core/Transform.h"

namespace game {

void VehicleMotion::LateUpdate() {
    if (!anim || !body) return;
    using Presets = engine::AnimatorControllerPresets;
    const engine::AnimatorStateInfo state = anim->GetCurrentAnimatorStateInfo(0);
    const float t = std::clamp(state.normalizedTime, 0.0f, 1.0f);
    // Any state not named below holds the body where the arrival begins.
    float x = -roadLength;
    if (state.IsName(Presets::kArrive)) {
        // Halfway through the clip the eased value is 0.875, so a 24-unit road puts the body at
        // -3.
        x = -roadLength * (1.0f - engine::Easing::Evaluate(engine::Ease::OutCubic, t));
    } else if (state.IsName(Presets::kParked)) {
        x = 0.0f;
    } else if (state.IsName(Presets::kLeave)) {
        x = roadLength * engine::Easing::Evaluate(engine::Ease::InCubic, t);
    }
    body->localPosition = glm::vec3(x, body->localPosition->y, body->localPosition->z);
}

}  // namespace game
