#pragma once

namespace engine {

enum class Waveform { Sine, Triangle, Square, Sawtooth };

// One cycle of the waveform at `phase` in [0, 1), in [-1, 1]. The sine is a polynomial
// approximation (error below 0.2 %), cheap enough to run dozens per voice.
float WaveformValue(Waveform waveform, float phase);

// Equal-tempered pitch: note 69 is A4 at 440 Hz.
float MidiNoteFrequency(float note);

// A phase accumulator for one waveform.
struct Oscillator {
    Waveform waveform = Waveform::Sine;
    float phase = 0.0f;  // cycles, in [0, 1)

    // Returns the current value and advances by one sample of `frequency` Hz scaled by `rate`.
    float Next(float frequency, float rate);
};

}  // namespace engine
