#pragma once

#include <memory>

namespace engine {

// The playing state of one sound: oscillator phases, envelope time, filter memory.
// Each event instance owns its own voice, so two instances of one event never share state.
class SoundVoice {
public:
    virtual ~SoundVoice() = default;

    // Writes up to `frames` mono samples at the mixer's rate and returns how many it wrote; fewer
    // than asked means the sound has ended. `rate` scales time (1 = as authored, 2 = twice as fast).
    virtual int Render(float* mono, int frames, float rate) = 0;

    // Goes back to the start for the next pass of a looping event. Voices keep their oscillators
    // and filters running so the loop seam does not click.
    virtual void Restart() = 0;
};

// A sound described in code: immutable, shared by every event instance that plays it.
// A voice reads its generator's settings and must not outlive it; event descriptions keep their
// generator alive for as long as the audio system exists.
class SoundGenerator {
public:
    virtual ~SoundGenerator() = default;

    virtual std::unique_ptr<SoundVoice> CreateVoice() const = 0;

    // Length of one pass in seconds at rate 1; a looping event repeats it.
    virtual double Duration() const = 0;
};

}  // namespace engine
