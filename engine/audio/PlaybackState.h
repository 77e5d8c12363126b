#pragma once

namespace engine {

// Where an event instance is in its life.
//  Stopped  -> Start() -> Starting -> (next mix) -> Playing
//  Playing  -> Stop(AllowFadeOut) -> Stopping -> (fade done) -> Stopped
//  Playing  -> Stop(Immediate) or a one-shot reaching its end -> Stopped
// Sustaining is for sounds held at a sustain point; none of our generators has one, so an
// instance never reports it, but callers that test for it keep working.
enum class PlaybackState { Playing, Sustaining, Stopped, Starting, Stopping };

enum class StopMode {
    AllowFadeOut,  // fade over the event's fade-out time, then stop
    Immediate,     // silence at once
};

const char* PlaybackStateName(PlaybackState state);

}  // namespace engine
