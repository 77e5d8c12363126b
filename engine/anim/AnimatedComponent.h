#pragma once

#include "engine/core/Component.h"

namespace engine {

// A component that the AnimationSystem advances once per frame in the systems' Update phase,
// while it is enabled on an active object (animators, skeletal animations, particle effects,
// video players). It registers itself when made.
class AnimatedComponent : public Component {
public:
    AnimatedComponent();

    // One frame: `deltaTime` of game time (scaled) and `unscaledDeltaTime` of real time, seconds.
    virtual void Tick(float deltaTime, float unscaledDeltaTime) = 0;
};

}  // namespace engine
