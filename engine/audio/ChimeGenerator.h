#pragma once

#include <vector>

#include "engine/audio/SoundGenerator.h"

namespace engine {

// One strike of the chime.
struct ChimeNote {
    float startSeconds = 0.0f;  // from the start of the sound
    float frequency = 880.0f;   // Hz of the fundamental
    float amplitude = 1.0f;     // relative to the chime's amplitude
};

// One overtone of every note: a bell is a few sine partials, the higher ones dying faster.
struct ChimePartial {
    float ratio = 1.0f;       // frequency multiple of the note's fundamental
    float amplitude = 1.0f;   // relative gain
    float decayScale = 1.0f;  // multiplies decaySeconds for this partial
};

// Struck, ringing notes: coins, dings, fanfares. Notes overlap and ring out exponentially.
struct ChimeSettings {
    std::vector<ChimeNote> notes;
    std::vector<ChimePartial> partials{{1.0f, 1.0f, 1.0f}, {2.0f, 0.35f, 0.6f}, {3.0f, 0.15f, 0.4f}};
    float decaySeconds = 0.25f;    // time for a partial to fall to 1/e
    float attackSeconds = 0.002f;  // strike softening, avoids a click
    float amplitude = 0.3f;        // peak gain of one note
};

class ChimeGenerator : public SoundGenerator {
public:
    explicit ChimeGenerator(ChimeSettings settings);

    std::unique_ptr<SoundVoice> CreateVoice() const override;
    // Until the last note has fallen by 60 dB.
    double Duration() const override;
    const ChimeSettings& Settings() const { return settings_; }

private:
    ChimeSettings settings_;
};

}  // namespace engine
