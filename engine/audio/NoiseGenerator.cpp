/*
 * Synthesises noise one sample at a time: a pseudo-random value passes through a low-pass, has its
 * lowest band subtracted, and is then scaled by envelope, tremolo and amplitude. The generator
 * keeps its own copy of the settings, which its voices read by reference, while each voice holds
 * its own random, filter and time state. Playback rate speeds up the envelope and tremolo but
 * leaves the filter corners where they are.
 */
#include "engine/audio/NoiseGenerator.h"

#include <cmath>

#include "engine/audio/AudioFormat.h"
#include "engine/audio/Waveform.h"

namespace engine {
namespace {

// Smoothing coefficient of a one-pole filter with its corner at `hz`.
float OnePoleCoefficient(float hz) {
    constexpr float kTwoPi = 6.28318530718f;
    // Gives the share of the remaining gap closed per sample: at a 48 kHz sample rate, 1000 Hz
    // yields 1 - exp(-0.131), about 0.12.
    return 1.0f - std::exp(-kTwoPi * hz / static_cast<float>(kAudioSampleRate));
}

class NoiseVoice : public SoundVoice {
public:
    // Xorshift never leaves zero, so a zero seed is replaced by 1.
    explicit NoiseVoice(const NoiseSettings& settings)
        : settings_(settings), state_(settings.seed == 0 ? 1u : settings.seed),
          lowpass_(settings.lowpassHz > 0.0f ? OnePoleCoefficient(settings.lowpassHz) : 1.0f),
          highpass_(settings.highpassHz > 0.0f ? OnePoleCoefficient(settings.highpassHz) : 0.0f) {
        tremolo_.waveform = Waveform::Sine;
    }

    int Render(float* mono, int frames, float rate) override {
        const double duration = settings_.envelope.Duration();
        const double step = static_cast<double>(rate) / kAudioSampleRate;
        for (int i = 0; i < frames; ++i) {
            // Checked before writing, so i is exactly the number of samples produced; an empty
            // envelope yields 0.
            if (seconds_ >= duration) return i;
            // xorshift32: fast, and the same sequence on every machine.
            state_ ^= state_ << 13;
            state_ ^= state_ >> 17;
            state_ ^= state_ << 5;
            // Maps the 32-bit range onto -1 to 1.
            float white = static_cast<float>(state_) * (2.0f / 4294967296.0f) - 1.0f;
            lowState_ += lowpass_ * (white - lowState_);
            // Tracks the band below the high-pass corner, which the next line removes; with
            // coefficient 0 it stays at 0.
            rumbleState_ += highpass_ * (lowState_ - rumbleState_);
            float filtered = lowState_ - rumbleState_;
            float wobble = 1.0f;
            // The sine's -1 to 1 becomes a gain between 1 - depth and 1, so depth 0.4 swings from
            // 0.6 to 1.
            if (settings_.tremoloHz > 0.0f)
                wobble = 1.0f - settings_.tremoloDepth * 0.5f * (1.0f + tremolo_.Next(settings_.tremoloHz, rate));
            mono[i] = settings_.amplitude * settings_.envelope.ValueAt(static_cast<float>(seconds_)) * wobble * filtered;
            seconds_ += step;
        }
        return frames;
    }

    // Only time rewinds; the random sequence also runs on, so successive loop passes carry
    // different noise.
    void Restart() override { seconds_ = 0.0; }

private:
    const NoiseSettings& settings_;
    std::uint32_t state_;
    float lowpass_;            // coefficient; 1 passes everything
    float highpass_;           // coefficient of the removed low band; 0 removes nothing
    float lowState_ = 0.0f;
    float rumbleState_ = 0.0f;
    Oscillator tremolo_;
    double seconds_ = 0.0;  // double: float steps drift by a percent over a few seconds
};

}  // namespace

NoiseGenerator::NoiseGenerator(const NoiseSettings& settings) : settings_(settings) {}

std::unique_ptr<SoundVoice> NoiseGenerator::CreateVoice() const { return std::make_unique<NoiseVoice>(settings_); }

}  // namespace engine
