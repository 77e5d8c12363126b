#pragma once

#include <cstdint>
#include <functional>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "game/park/ObjectTemplate.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace game {

class MyAIPath;

// Drives a guest's animator from its walk: walking while under way, standing at the end (with a
// small puff where it stops), and the jump at a sight with a callback when it is over.
class NPCAnim : public engine::Component {
public:
    using Callback = std::function<void()>;

    Callback OnFinishedAnim;           // run once when the jump has finished
    engine::Animator* anim = nullptr;  // the guest's animator, set in the template
    ObjectTemplate endOfPathEffect;    // spawned where the guest stops; may be unset
    bool isAtDestination = false;      // the agent was at its destination last frame
    bool isPlayingAnim = false;        // the jump plays and its end is watched
    MyAIPath* ai = nullptr;            // found when created
    engine::Transform* tr = nullptr;   // found when created
    glm::vec3 lastTarget{0.0f};        // where the end-of-path effect was last spawned

    void PlayJumpAnim(Callback onAnimFnished);

    void Awake() override;
    void Update() override;

private:
    void WatchJump();
    void SpawnEndOfPathEffect();

    // Frame of the last PlayJumpAnim: the animator takes the trigger only in its next update,
    // so the frame after the call still shows the state the guest jumped from.
    std::uint64_t jumpFrame_ = 0;
};

}  // namespace game
