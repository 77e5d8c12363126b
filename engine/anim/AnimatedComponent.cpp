/*
 * Registers a new component for per-frame ticks; made without a current engine, it is left
 * unregistered.
 */
#include "engine/anim/AnimatedComponent.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"

namespace engine {

AnimatedComponent::AnimatedComponent() {
    if (Engine::Current()) AnimationSystem::Get().Register(*this);
}

}  // namespace engine
