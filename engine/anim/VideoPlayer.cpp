/*
 * Simulates a video player as a small state machine: unprepared, preparing, prepared, then playing
 * or paused. Loading is just a timer that Tick runs up to prepareTime, and playback is a clock
 * that Tick moves towards length. Play and Pause on an unprepared player record what is wanted and
 * call Prepare; Tick acts on that once the timer is done.
 */
#include "engine/anim/VideoPlayer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

bool VideoPlayer::HasClip() const { return !clip.empty() && std::isfinite(length) && length > 0.0; }

void VideoPlayer::Prepare() {
    firstUpdateDone_ = true;  // asked for explicitly: no automatic play
    if (prepared_ || preparing_) return;
    if (!HasClip()) {
        const std::string message = "VideoPlayer on '" + gameObject().name + "' has no clip to play";
        Log::Error(message);
        errorReceived.Invoke(message);
        return;
    }
    preparing_ = true;
    prepareElapsed_ = 0.0;
}

void VideoPlayer::Play() {
    paused_ = false;
    if (playing_) return;
    if (!prepared_) {
        playWhenPrepared_ = true;
        Prepare();
        return;
    }
    playing_ = true;
    firstFrameShown_ = false;
    started.Invoke();
}

void VideoPlayer::Pause() {
    if (!prepared_) {
        // Pausing while loading leaves it prepared and paused, as the platform's player does.
        playWhenPrepared_ = false;
        paused_ = true;
        Prepare();
        return;
    }
    if (playing_) {
        playing_ = false;
        paused_ = true;
    }
}

void VideoPlayer::Stop() {
    // Also cancels playOnAwake when Stop comes before the first update.
    firstUpdateDone_ = true;
    playing_ = false;
    paused_ = false;
    prepared_ = false;
    preparing_ = false;
    playWhenPrepared_ = false;
    firstFrameShown_ = false;
    time_ = 0.0;
}

long long VideoPlayer::frame() const {
    // Play() clears firstFrameShown_ on a resume too, so the time_ test keeps a player resumed
    // mid-clip from reporting -1.
    if (!firstFrameShown_ && time_ <= 0.0) return -1;
    // The epsilon absorbs rounding in the summed time: 2.9999999 frames counts as frame 3, not 2.
    return static_cast<long long>(std::floor(time_ * frameRate + kTimeEpsilon));
}

long long VideoPlayer::frameCount() const {
    return HasClip() ? static_cast<long long>(std::llround(length * frameRate)) : 0;
}

void VideoPlayer::Tick(float deltaTime, float unscaledDeltaTime) {
    if (!firstUpdateDone_) {
        firstUpdateDone_ = true;
        if (playOnAwake) Play();
    }
    const double dt = timeUpdateMode == TimeUpdateMode::GameTime ? deltaTime : unscaledDeltaTime;
    // Event handlers may delete this player, so self is tested after each event before members are
    // touched again.
    Ref<VideoPlayer> self(this);
    if (preparing_) {
        prepareElapsed_ += dt;
        if (prepareElapsed_ + kTimeEpsilon < prepareTime) return;
        preparing_ = false;
        prepared_ = true;
        prepareCompleted.Invoke();
        if (!self) return;
        if (playWhenPrepared_) {
            playWhenPrepared_ = false;
            if (!paused_) Play();
            if (!self) return;
        }
        return;  // the first frame shows on the next update
    }
    if (!playing_) return;
    firstFrameShown_ = true;
    const double step = dt * (std::isfinite(playbackSpeed) ? playbackSpeed : 1.0);
    // Zero or negative speed holds the picture; the negated test also stops a NaN step from
    // reaching time_.
    if (!(step > 0.0)) return;
    time_ += step;
    if (time_ + kTimeEpsilon < length) return;
    if (isLooping) {
        // Keeps the overshoot: with length 5, a time of 5.02 goes on from 0.02. A time just under
        // length passes through fmod unchanged, so the next line sends it to 0.
        time_ = std::fmod(time_, length);
        if (time_ + kTimeEpsilon >= length) time_ = 0.0;
        loopPointReached.Invoke();
        return;
    }
    time_ = length;
    // Cleared before the event so that a handler's own call to Play() is not undone.
    playing_ = false;
    loopPointReached.Invoke();
}

}  // namespace engine
