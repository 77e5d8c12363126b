#pragma once

#include <string>

#include "engine/anim/AnimatedComponent.h"
#include "engine/core/Event.h"

namespace engine {

// Plays a video clip known by its name and length (the intro): Prepare() loads it, which takes
// `prepareTime`; Play() starts it once prepared (preparing first when needed); at its end it
// raises loopPointReached and stops, or starts over when `isLooping`. Advanced by the
// AnimationSystem, in real time by default (a video keeps the wall clock), or in game time with
// TimeUpdateMode::GameTime. The frontend shows `clip` at `time`.
class VideoPlayer final : public AnimatedComponent {
public:
    enum class TimeUpdateMode { UnscaledGameTime, GameTime };

    std::string clip;            // the clip's name; empty = nothing to play
    double length = 0.0;         // seconds of the clip
    double frameRate = 30.0;     // frames per second of the clip
    double prepareTime = 0.1;    // seconds of loading before it is prepared
    bool isLooping = false;
    bool playOnAwake = true;     // prepares and plays by itself on its first update
    float playbackSpeed = 1.0f;
    TimeUpdateMode timeUpdateMode = TimeUpdateMode::UnscaledGameTime;

    // Starts loading. A player without a clip (no name or no length) raises errorReceived,
    // logs the error and stays unprepared.
    void Prepare();
    void Play();
    void Pause();
    // Back to the start, unprepared.
    void Stop();

    bool isPrepared() const { return prepared_; }
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    double time() const { return time_; }  // seconds into the clip
    long long frame() const;               // frame shown, -1 before the first
    long long frameCount() const;

    Event<VideoPlayer> prepareCompleted;
    Event<VideoPlayer> started;
    Event<VideoPlayer> loopPointReached;  // at every end of the clip
    Event<VideoPlayer, const std::string&> errorReceived;

    void Tick(float deltaTime, float unscaledDeltaTime) override;

private:
    bool HasClip() const;

    bool preparing_ = false;
    bool prepared_ = false;
    bool playWhenPrepared_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool firstFrameShown_ = false;
    bool firstUpdateDone_ = false;
    double prepareElapsed_ = 0.0;
    double time_ = 0.0;
};

}  // namespace engine
