#pragma once

#include <initializer_list>
#include <vector>

namespace engine {

// One key of an AnimationCurve: the value at a time and the slopes on either side of it.
struct Keyframe {
    float time = 0.0f;        // curve's own unit (a tween's progress 0..1, or seconds)
    float value = 0.0f;
    float inTangent = 0.0f;   // slope arriving at the key, value per time unit
    float outTangent = 0.0f;  // slope leaving the key
};

// A curve drawn through keyframes with cubic Hermite segments, as designers author easing
// curves. Times outside the keys hold the first or last value.
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat at both ends: starts and settles gently.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    // Keys with a non-finite time or value are ignored; keys stay sorted by time.
    void AddKey(const Keyframe& key);
    const std::vector<Keyframe>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }

    // 0 for a curve without keys.
    float Evaluate(float time) const;

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
