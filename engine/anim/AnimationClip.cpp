/*
 * Keeps a clip's events in time order and gives playback a usable length.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationClip& AnimationClip::AddEvent(float time, std::string functionName, std::string stringParameter) {
    AnimationEvent e{std::isfinite(time) ? time : 0.0f, std::move(functionName), std::move(stringParameter)};
    // upper_bound inserts after events of equal time, so those keep the order in which they were
    // added.
    auto at = std::upper_bound(events.begin(), events.end(), e.time,
                               [](float t, const AnimationEvent& other) { return t < other.time; });
    events.insert(at, std::move(e));
    return *this;
}

float AnimationClip::playbackLength() const { return std::isfinite(length) && length > 0.0f ? length : 1.0f; }

}  // namespace engine
