#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

// One clip of a blend tree and the parameter value at which it plays alone.
struct ChildMotion {
    float threshold = 0.0f;
    AnimationClip clip;
};

// Clips mixed by one float parameter: at a value between two thresholds the two neighbouring
// clips play with weights by distance (the guest's idle and its variants on "IdleBlend").
struct BlendTree {
    std::string blendParameter;
    std::vector<ChildMotion> children;  // kept sorted by threshold

    BlendTree& AddChild(float threshold, AnimationClip clip);
    // Weight of each child at `value` (same order as children; sums to 1, or empty).
    std::vector<float> Weights(float value) const;
    // The weighted length of the mix, seconds (1 for an empty tree).
    float Length(float value) const;
    // Whether the mix loops: any child with weight that loops.
    bool Loops(float value) const;
    // Weights into `out` (children.size() entries, zeroed by the caller), for callers asking
    // every frame without an allocation. Nothing is written for an empty tree.
    void FillWeights(float value, float* out) const;
};

}  // namespace engine
