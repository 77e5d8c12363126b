/*
 * Finds or creates the current engine's animation system and ticks the registered components
 * through references that turn empty when a component is deleted.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/AnimatedComponent.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

AnimationSystem& AnimationSystem::Get() {
    Engine& engine = Engine::Get();
    if (AnimationSystem* system = engine.GetSystem<AnimationSystem>()) return *system;
    return engine.AddSystem<AnimationSystem>(kSystemOrder);
}

void AnimationSystem::Register(AnimatedComponent& component) { components_.emplace_back(&component); }

void AnimationSystem::Update() {
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    // Fixed before the loop: a component registered by a Tick is appended and waits for the next
    // frame.
    const std::size_t count = components_.size();
    bool holes = false;
    for (std::size_t i = 0; i < count; ++i) {
        // Fetched by index, since a Tick may register a component and make the vector reallocate.
        AnimatedComponent* c = components_[i].get();
        if (!c) {
            holes = true;
            continue;
        }
        if (c->isActiveAndEnabled()) c->Tick(scaled, unscaled);
    }
    // Erasing waits until the loop is over, so the indices hold during it.
    if (holes || count != components_.size())
        std::erase_if(components_, [](const Ref<AnimatedComponent>& r) { return !r; });
}

}  // namespace engine
