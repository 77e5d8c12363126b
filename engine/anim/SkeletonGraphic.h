#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatedComponent.h"
#include "engine/anim/EffectStyle.h"
#include "engine/core/Event.h"

namespace engine {

// One named animation of a skeleton's data.
struct SkeletonAnimation {
    std::string name;
    float duration = 1.0f;  // seconds at time scale 1
};

// An animation playing on one track of a SkeletonGraphic.
struct TrackEntry {
    int trackIndex = 0;
    std::string animationName;
    float animationEnd = 0.0f;  // the animation's duration, seconds
    bool loop = false;
    double trackTime = 0.0;     // seconds played, all loops
    float timeScale = 1.0f;     // this entry's own speed, times the graphic's
    // Each time the animation reaches its end (once when not looping, every loop otherwise).
    std::function<void(TrackEntry&)> Complete;

    // Seconds into the current loop (held at the end when not looping).
    float AnimationTime() const;
    bool IsComplete() const { return trackTime >= animationEnd; }
};

// A 2D skeletal animation on a UI rectangle (the loading screen, the opening transition, coin
// bursts): named animations with durations, played on tracks. Advanced while enabled by the
// AnimationSystem, in game time unless `unscaledTime`, times `timeScale`. The frontend draws it
// from the track's animation name and AnimationTime().
class SkeletonGraphic final : public AnimatedComponent {
public:
    std::vector<SkeletonAnimation> animations;  // the skeleton data
    float timeScale = 1.0f;  // 0 holds the pose
    bool unscaledTime = false;
    // Set on track 0 on the first update when nothing was set before.
    std::string startingAnimation;
    bool startingLoop = false;
    SkeletonStyle style = SkeletonStyle::Sparkle;  // what the frontend draws for it

    SkeletonGraphic() = default;
    explicit SkeletonGraphic(std::vector<SkeletonAnimation> skeletonAnimations)
        : animations(std::move(skeletonAnimations)) {}

    const SkeletonAnimation* FindAnimation(const std::string& name) const;
    // Seconds; 0 with an error logged when the skeleton has no such animation.
    float GetAnimationDuration(const std::string& name) const;

    // Replaces what plays on `trackIndex` from its start. Null, with an error logged, when the
    // skeleton has no such animation (the track is left as it was).
    TrackEntry* SetAnimation(int trackIndex, const std::string& name, bool loop);
    TrackEntry* GetCurrent(int trackIndex) const;
    void ClearTrack(int trackIndex);
    void ClearTracks();

    // Raised for every entry that reaches its end, after the entry's own Complete.
    Event<SkeletonGraphic, TrackEntry&> Complete;

    void Tick(float deltaTime, float unscaledDeltaTime) override;

private:
    std::vector<std::shared_ptr<TrackEntry>> tracks_;  // index = track; null = empty
    bool startingApplied_ = false;
};

}  // namespace engine
