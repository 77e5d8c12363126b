#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/anim/Easing.h"
#include "engine/core/EngineSystem.h"

namespace engine {

class Object;
class Tween;

// Owns and advances every tween, once per frame in the systems' Update phase: game-time
// tweens by the scaled frame time, SetUpdate(true) tweens by the real frame time. Tweens made
// during this pass (in another tween's callback) start moving on the next frame. Finished and
// killed tweens are deleted at the end of the pass.
class TweenManager final : public EngineSystem {
public:
    static constexpr int kSystemOrder = 100;  // before the animators (110)

    // The current engine's manager, added to it on first use.
    static TweenManager& Get();

    Ease defaultEase = Ease::OutQuad;  // the ease of a tween that sets none

    void Update() override;

    // Kills every tween on `target`; returns how many.
    int Kill(const Object* target, bool complete = false);
    int KillAll(bool complete = false);
    bool IsTweening(const Object* target) const;
    // Tweens not yet killed.
    std::size_t ActiveCount() const;

    // ---- used by Tween ----
    void Add(std::unique_ptr<Tween> tween);

private:
    void RemoveDead();

    std::vector<std::unique_ptr<Tween>> tweens_;  // creation order
    int updating_ = 0;
};

}  // namespace engine
