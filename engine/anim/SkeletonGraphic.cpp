/*
 * Plays named animations on numbered tracks and reports when each reaches its end. SetAnimation
 * puts a fresh TrackEntry on a track, Tick advances the entries and raises their completions, and
 * AnimationTime converts an entry's total time to a position in the animation. Callbacks run in
 * the middle of Tick and may replace tracks or destroy the graphic, so Tick holds the entry and
 * checks itself after every call.
 */
#include "engine/anim/SkeletonGraphic.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr double kTimeEpsilon = 1e-6;
constexpr int kMaxTracks = 16;
// A huge frame on a tiny looping animation reports at most this many completions.
constexpr int kMaxCompletionsPerUpdate = 64;
}  // namespace

float TrackEntry::AnimationTime() const {
    // An animation without length stays at 0, which also keeps fmod from dividing by zero.
    if (animationEnd <= 0.0f) return 0.0f;
    if (!loop) return static_cast<float>(std::min(trackTime, static_cast<double>(animationEnd)));
    // A 2 s loop with 5 s played is at 1 s; on an exact multiple it is back at 0.
    return static_cast<float>(std::fmod(trackTime, static_cast<double>(animationEnd)));
}

const SkeletonAnimation* SkeletonGraphic::FindAnimation(const std::string& name) const {
    for (const SkeletonAnimation& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

float SkeletonGraphic::GetAnimationDuration(const std::string& name) const {
    const SkeletonAnimation* a = FindAnimation(name);
    if (!a) {
        Log::Error("Animation not found: " + name + " (on '" + gameObject().name + "')");
        return 0.0f;
    }
    return std::isfinite(a->duration) && a->duration > 0.0f ? a->duration : 0.0f;
}

TrackEntry* SkeletonGraphic::SetAnimation(int trackIndex, const std::string& name, bool loop) {
    if (trackIndex < 0 || trackIndex >= kMaxTracks) {
        Log::Error("SkeletonGraphic: track " + std::to_string(trackIndex) + " is out of range");
        return nullptr;
    }
    const SkeletonAnimation* a = FindAnimation(name);
    if (!a) {
        Log::Error("Animation not found: " + name + " (on '" + gameObject().name + "')");
        return nullptr;
    }
    // The track list grows only after both checks, so a failed request changes nothing.
    if (tracks_.size() <= static_cast<std::size_t>(trackIndex)) tracks_.resize(static_cast<std::size_t>(trackIndex) + 1);
    auto entry = std::make_shared<TrackEntry>();
    entry->trackIndex = trackIndex;
    entry->animationName = a->name;
    entry->animationEnd = std::isfinite(a->duration) && a->duration > 0.0f ? a->duration : 0.0f;
    entry->loop = loop;
    tracks_[static_cast<std::size_t>(trackIndex)] = entry;
    // From here on the starting animation is no longer applied, even if this call came before the
    // first Tick.
    startingApplied_ = true;
    // The track owns the entry: the pointer is good until the track is replaced or cleared, so
    // code that keeps it must fetch it again with GetCurrent.
    return entry.get();
}

TrackEntry* SkeletonGraphic::GetCurrent(int trackIndex) const {
    if (trackIndex < 0 || static_cast<std::size_t>(trackIndex) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<std::size_t>(trackIndex)].get();
}

// Clearing does not count as setting an animation: before the first Tick, the starting animation
// still follows.
void SkeletonGraphic::ClearTrack(int trackIndex) {
    if (trackIndex >= 0 && static_cast<std::size_t>(trackIndex) < tracks_.size())
        tracks_[static_cast<std::size_t>(trackIndex)].reset();
}

void SkeletonGraphic::ClearTracks() { tracks_.clear(); }

void SkeletonGraphic::Tick(float deltaTime, float unscaledDeltaTime) {
    if (!startingApplied_) {
        // Set before the attempt, so an unknown starting name logs its error once and not on every
        // update.
        startingApplied_ = true;
        if (!startingAnimation.empty()) SetAnimation(0, startingAnimation, startingLoop);
    }
    const double dt = static_cast<double>(unscaledTime ? unscaledDeltaTime : deltaTime) *
                      (std::isfinite(timeScale) ? timeScale : 1.0);
    Ref<SkeletonGraphic> self(this);
    // Size and entry are read anew each round. An animation that a callback sets on a later track
    // is therefore advanced in this same Tick, one on the current or an earlier track from the
    // next.
    for (std::size_t t = 0; t < tracks_.size(); ++t) {
        // Holding the entry keeps it alive if a callback replaces the track.
        std::shared_ptr<TrackEntry> entry = tracks_[t];
        if (!entry) continue;
        const double before = entry->trackTime;
        const double step = dt * (std::isfinite(entry->timeScale) ? entry->timeScale : 1.0);
        // A scale of 0 holds the entry, and a negative one holds it too instead of rewinding.
        if (!(step > 0.0)) continue;
        const double after = before + step;
        entry->trackTime = after;
        const double end = entry->animationEnd;
        int completions = 0;
        if (end <= 0.0) {
            // An animation without length completes once, on its first step.
            completions = before <= 0.0 ? 1 : 0;
        } else if (!entry->loop) {
            // The same tolerance on both sides counts an end once: with a 1 s animation, reaching
            // 0.9999995 completes it, and the next step from there does not.
            completions = before + kTimeEpsilon < end && after + kTimeEpsilon >= end ? 1 : 0;
        } else {
            const double loopsBefore = std::floor((before + kTimeEpsilon) / end);
            const double loopsAfter = std::floor((after + kTimeEpsilon) / end);
            // With a 0.5 s loop, a step from 0.4 to 1.6 s goes from 0 to 3 finished loops, so 3
            // completions are reported.
            completions = static_cast<int>(std::min<double>(loopsAfter - loopsBefore, kMaxCompletionsPerUpdate));
        }
        for (int i = 0; i < completions; ++i) {
            if (entry->Complete) entry->Complete(*entry);
            // The entry's callback may have destroyed the graphic, and the event invoked next is
            // one of its members.
            if (!self) return;
            Complete.Invoke(*entry);
            if (!self) return;
            // A callback that set another animation on this track ends the old entry's reports.
            if (t >= tracks_.size() || tracks_[t] != entry) break;
        }
    }
}

}  // namespace engine
