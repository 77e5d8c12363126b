#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"

namespace engine {

class AnimatedComponent;

// Advances every animated component once per frame, in the order they were made, after the
// tweens. Components made during the pass start on the next frame; deleted ones drop out.
class AnimationSystem final : public EngineSystem {
public:
    static constexpr int kSystemOrder = 110;

    // The current engine's system, added to it on first use.
    static AnimationSystem& Get();

    void Update() override;
    void Register(AnimatedComponent& component);
    std::size_t registeredCount() const { return components_.size(); }

private:
    std::vector<Ref<AnimatedComponent>> components_;
};

}  // namespace engine
