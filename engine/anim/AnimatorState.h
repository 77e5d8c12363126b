#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorStateTransition.h"
#include "engine/anim/BlendTree.h"
#include "engine/anim/StateMachineBehaviour.h"

namespace engine {

// A state of a controller: what it plays (one clip, a blend tree, or nothing for 1 s), how fast,
// its ways out and its behaviours.
struct AnimatorState {
    std::string name;
    std::optional<AnimationClip> clip;
    std::optional<BlendTree> blendTree;  // used when set, instead of the clip
    float speed = 1.0f;
    std::deque<AnimatorStateTransition> transitions;  // tested in this order

    // Makes each animator a copy of a behaviour of type T; configure the returned prototype
    // before animators take the controller.
    template <class T>
    T& AddStateMachineBehaviour() {
        auto prototype = std::make_shared<T>();
        T& ref = *prototype;
        behaviourFactories.push_back([prototype]() -> std::unique_ptr<StateMachineBehaviour> {
            return std::make_unique<T>(*prototype);
        });
        return ref;
    }
    std::vector<std::function<std::unique_ptr<StateMachineBehaviour>()>> behaviourFactories;
};

}  // namespace engine
