/*
 * Mixes clips along one float parameter. AddChild keeps the children sorted by threshold, and
 * FillWeights relies on that order to find the pair around a value. At most two weights are
 * non-zero, and a value outside the thresholds gets the nearest end child alone. Length and Loops
 * take their weights from FillWeights and reduce them to one play length and one loop flag.
 */
#include "engine/anim/BlendTree.h"

#include <algorithm>
#include <cmath>

namespace engine {

BlendTree& BlendTree::AddChild(float threshold, AnimationClip clip) {
    ChildMotion child{std::isfinite(threshold) ? threshold : 0.0f, std::move(clip)};
    // Inserting after equal thresholds keeps children that share a threshold in the order they
    // were added.
    auto at = std::upper_bound(children.begin(), children.end(), child.threshold,
                               [](float t, const ChildMotion& c) { return t < c.threshold; });
    children.insert(at, std::move(child));
    return *this;
}

std::vector<float> BlendTree::Weights(float value) const {
    std::vector<float> weights(children.size(), 0.0f);
    if (!children.empty()) FillWeights(value, weights.data());
    return weights;
}

void BlendTree::FillWeights(float value, float* weights) const {
    const std::size_t n = children.size();
    if (n == 0) return;
    // A NaN or infinite value, of either sign, also selects the first child.
    if (!std::isfinite(value) || value <= children.front().threshold) {
        weights[0] = 1.0f;
        return;
    }
    if (value >= children.back().threshold) {
        weights[n - 1] = 1.0f;
        return;
    }
    for (std::size_t i = 1; i < n; ++i) {
        const float a = children[i - 1].threshold;
        const float b = children[i].threshold;
        if (value <= b) {
            const float span = b - a;
            // With thresholds 0 and 2, a value of 0.5 gives k = 0.25, so the weights are 0.75 and
            // 0.25.
            const float k = span > 0.0f ? (value - a) / span : 1.0f;
            weights[i - 1] = 1.0f - k;
            weights[i] = k;
            break;
        }
    }
}

namespace {
// Weights of a small tree live on the stack; asked every frame, they need no allocation.
constexpr std::size_t kStackChildren = 16;
}  // namespace

float BlendTree::Length(float value) const {
    if (children.empty()) return 1.0f;
    float stack[kStackChildren] = {};
    std::vector<float> heap;
    float* weights = stack;
    if (children.size() > kStackChildren) {
        heap.assign(children.size(), 0.0f);
        weights = heap.data();
    }
    FillWeights(value, weights);
    float length = 0.0f;
    for (std::size_t i = 0; i < children.size(); ++i) length += weights[i] * children[i].clip.playbackLength();
    // Clips of 2 s and 4 s weighted 0.75 and 0.25 give 2.5 s; a mix whose weighted length is not
    // positive counts as 1 s.
    return length > 0.0f ? length : 1.0f;
}

bool BlendTree::Loops(float value) const {
    if (children.empty()) return false;
    float stack[kStackChildren] = {};
    std::vector<float> heap;
    float* weights = stack;
    if (children.size() > kStackChildren) {
        heap.assign(children.size(), 0.0f);
        weights = heap.data();
    }
    FillWeights(value, weights);
    for (std::size_t i = 0; i < children.size(); ++i)
        if (weights[i] > 0.0f && children[i].clip.loop) return true;
    return false;
}

}  // namespace engine
