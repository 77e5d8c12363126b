#pragma once

namespace engine {

// A piecewise-linear loudness shape: rise, fall to the sustain level, hold it, then fade out.
// All times in seconds; the result is a gain in [0, 1].
struct Envelope {
    float attackSeconds = 0.005f;   // 0 -> 1
    float decaySeconds = 0.1f;      // 1 -> sustainLevel
    float sustainLevel = 0.0f;      // gain held after the decay
    float holdSeconds = 0.0f;       // how long the sustain level is held
    float releaseSeconds = 0.0f;    // sustainLevel -> 0

    float Duration() const { return attackSeconds + decaySeconds + holdSeconds + releaseSeconds; }
    float ValueAt(float seconds) const;
};

}  // namespace engine
