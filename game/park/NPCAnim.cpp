/*
 * Sets the animator's "Moving" flag from the path agent's state each frame, except while a jump
 * plays. PlayJumpAnim starts the jump and stores a callback; Update then only watches for its end,
 * and walking control resumes on the next frame.
 */
#include "game/park/NPCAnim.h"

#include <utility>

#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/park/MyAIPath.h"

namespace game {

namespace {
constexpr float kEffectSpacing = 1.0f;  // units; a stop this close to the last puff makes none
// Set every frame of every guest: by id, not by name.
const int kMoving = engine::Animator::StringToHash("Moving");
}

void NPCAnim::Awake() {
    ai = GetComponent<MyAIPath>();
    tr = &transform();
}

void NPCAnim::Update() {
    if (isPlayingAnim) {
        WatchJump();
        return;
    }
    if (!ai) return;
    if (ai->reachedDestination()) {
        // The flag still holds last frame's value here, so the puff is tried once per stop; it
        // must be set afterwards.
        if (!isAtDestination) SpawnEndOfPathEffect();
        isAtDestination = true;
        if (anim) anim->SetBool(kMoving, false);
    } else {
        if (anim) anim->SetBool(kMoving, true);
        isAtDestination = false;
    }
}

void NPCAnim::PlayJumpAnim(Callback onAnimFnished) {
    isPlayingAnim = true;
    if (anim) {
        anim->SetBool("Moving", false);
        anim->SetTrigger("Jump");
    }
    OnFinishedAnim = std::move(onAnimFnished);
    jumpFrame_ = engine::Time::frameCount();
}

void NPCAnim::WatchJump() {
    // For a jump asked for in frame 10, frames 10 and 11 are skipped and 12 is the first one
    // checked.
    if (engine::Time::frameCount() < jumpFrame_ + 2) return;
    bool finished = true;  // a guest without an animator has nothing to wait for
    if (anim)
        finished = anim->GetCurrentAnimatorStateInfo(0).normalizedTime > 1.0f && !anim->IsInTransition(0);
    if (!finished) return;
    // The callback is moved out and the flag cleared before the call, so a callback that starts
    // another jump keeps its new state.
    Callback done = std::move(OnFinishedAnim);
    OnFinishedAnim = nullptr;
    isPlayingAnim = false;
    if (done) done();
}

void NPCAnim::SpawnEndOfPathEffect() {
    if (!endOfPathEffect) return;
    const glm::vec3 here = tr->position();
    if (glm::length(here - lastTarget) <= kEffectSpacing) return;
    endOfPathEffect.Instantiate(nullptr, here, tr->rotation());
    lastTarget = here;
}

}  // namespace game
