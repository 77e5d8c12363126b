#include "engine/audio/Waveform.h"

#include <cmath>

#include "engine/audio/AudioFormat.h"

namespace engine {
namespace {

// sin(2 pi phase) by a refined parabola on [-pi, pi].
float FastSine(float phase) {
    constexpr float kPi = 3.14159265358979f;
    float x = (phase < 0.5f ? phase : phase - 1.0f) * 2.0f * kPi;
    float y = (4.0f / kPi) * x - (4.0f / (kPi * kPi)) * x * std::fabs(x);
    return 0.225f * (y * std::fabs(y) - y) + y;
}

}  // namespace

float WaveformValue(Waveform waveform, float phase) {
    switch (waveform) {
        case Waveform::Sine: return FastSine(phase);
        case Waveform::Triangle: return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
        case Waveform::Square: return phase < 0.5f ? 1.0f : -1.0f;
        case Waveform::Sawtooth: return 2.0f * phase - 1.0f;
    }
    return 0.0f;
}

float MidiNoteFrequency(float note) { return 440.0f * std::exp2((note - 69.0f) / 12.0f); }

float Oscillator::Next(float frequency, float rate) {
    float value = WaveformValue(waveform, phase);
    phase += frequency * rate / static_cast<float>(kAudioSampleRate);
    // Audible pitches move less than a cycle per sample; floor only covers the odd case.
    if (phase >= 1.0f) phase = phase < 2.0f ? phase - 1.0f : phase - std::floor(phase);
    return value;
}

}  // namespace engine
