#pragma once

#include "engine/audio/Envelope.h"
#include "engine/audio/SoundGenerator.h"
#include "engine/audio/Waveform.h"

namespace engine {

// One oscillator gliding from a start to an end pitch under an envelope: blips, sweeps, thumps.
struct ToneSettings {
    Waveform waveform = Waveform::Sine;
    float startFrequency = 440.0f;  // Hz at the start
    float endFrequency = 440.0f;    // Hz at the end of the envelope; the glide is exponential
    Envelope envelope;              // also gives the length of the sound
    float amplitude = 0.5f;         // peak gain
};

class ToneGenerator : public SoundGenerator {
public:
    explicit ToneGenerator(const ToneSettings& settings);

    std::unique_ptr<SoundVoice> CreateVoice() const override;
    double Duration() const override { return settings_.envelope.Duration(); }
    const ToneSettings& Settings() const { return settings_; }

private:
    ToneSettings settings_;
};

}  // namespace engine
