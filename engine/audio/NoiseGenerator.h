#pragma once

#include <cstdint>

#include "engine/audio/Envelope.h"
#include "engine/audio/SoundGenerator.h"

namespace engine {

// Filtered white noise under an envelope: clicks and ticks when short, whooshes when swept in
// loudness, a crowd murmur when long, low-passed and slowly wobbling.
struct NoiseSettings {
    Envelope envelope;            // also gives the length of the sound
    float amplitude = 0.3f;       // peak gain
    float lowpassHz = 0.0f;       // one-pole low-pass corner; 0 = off
    float highpassHz = 0.0f;      // one-pole high-pass corner; 0 = off
    float tremoloHz = 0.0f;       // loudness wobble rate; 0 = off
    float tremoloDepth = 0.0f;    // 0 = none, 1 = down to silence
    std::uint32_t seed = 0x2545F491u;  // every voice starts from it, so each play sounds the same
};

class NoiseGenerator : public SoundGenerator {
public:
    explicit NoiseGenerator(const NoiseSettings& settings);

    std::unique_ptr<SoundVoice> CreateVoice() const override;
    double Duration() const override { return settings_.envelope.Duration(); }
    const NoiseSettings& Settings() const { return settings_; }

private:
    NoiseSettings settings_;
};

}  // namespace engine
