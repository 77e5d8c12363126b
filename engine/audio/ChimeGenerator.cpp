#include "engine/audio/ChimeGenerator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/AudioFormat.h"
#include "engine/audio/Waveform.h"

namespace engine {
namespace {

// ln(1000): a partial has faded by 60 dB after this many of its time constants.
constexpr float kRingOutConstants = 6.9f;
// Gain below which a partial is no longer rendered (-100 dB).
constexpr float kInaudible = 1e-5f;

class ChimeVoice : public SoundVoice {
public:
    ChimeVoice(const ChimeSettings& settings, double duration)
        : settings_(settings), duration_(duration),
          partials_(settings.notes.size() * settings.partials.size()) {}

    int Render(float* mono, int frames, float rate) override {
        const double step = static_cast<double>(rate) / kAudioSampleRate;
        const int count = static_cast<int>(std::clamp(std::ceil((duration_ - seconds_) / step), 0.0, static_cast<double>(frames)));
        std::fill(mono, mono + count, 0.0f);
        const std::size_t partialCount = settings_.partials.size();
        // Partial by partial over the whole call: tight loops, and silent partials cost nothing.
        for (std::size_t n = 0; n < settings_.notes.size(); ++n) {
            const ChimeNote& note = settings_.notes[n];
            const int first = static_cast<int>(std::clamp(std::ceil((note.startSeconds - seconds_) / step), 0.0,
                                                          static_cast<double>(count)));
            // Attack progress at `first`, and its growth per sample.
            const float attackStart = static_cast<float>((seconds_ + first * step - note.startSeconds) / settings_.attackSeconds);
            const float attackStep = static_cast<float>(step / settings_.attackSeconds);
            for (std::size_t p = 0; p < partialCount; ++p) {
                Partial& partial = partials_[n * partialCount + p];
                if (partial.level < kInaudible) continue;
                const ChimePartial& shape = settings_.partials[p];
                const float decay = static_cast<float>(std::exp(-step / (settings_.decaySeconds * shape.decayScale)));
                const float gain = settings_.amplitude * note.amplitude * shape.amplitude;
                const float frequency = note.frequency * shape.ratio;
                // Locals, not members: the output may alias a float member and stall the loop.
                Oscillator oscillator = partial.oscillator;
                float level = partial.level;
                float attack = attackStart;
                for (int i = first; i < count; ++i) {
                    mono[i] += gain * level * std::min(1.0f, attack) * oscillator.Next(frequency, rate);
                    level *= decay;
                    attack += attackStep;
                }
                partial.oscillator = oscillator;
                partial.level = level;
            }
        }
        seconds_ += count * step;
        return count;
    }

    void Restart() override {
        seconds_ = 0.0;
        for (Partial& partial : partials_) partial.level = 1.0f;
    }

private:
    struct Partial {
        Oscillator oscillator;
        float level = 1.0f;  // current decay gain
    };

    const ChimeSettings& settings_;
    double duration_ = 0.0;
    std::vector<Partial> partials_;  // note-major: notes x partials
    double seconds_ = 0.0;  // double: float steps drift by a percent over a few seconds
};

}  // namespace

ChimeGenerator::ChimeGenerator(ChimeSettings settings) : settings_(std::move(settings)) {
    settings_.decaySeconds = std::max(settings_.decaySeconds, 1e-3f);
    settings_.attackSeconds = std::max(settings_.attackSeconds, 1e-4f);
    for (ChimePartial& partial : settings_.partials) partial.decayScale = std::max(partial.decayScale, 0.01f);
}

double ChimeGenerator::Duration() const {
    float lastStart = 0.0f;
    for (const ChimeNote& note : settings_.notes) lastStart = std::max(lastStart, note.startSeconds);
    float longestDecay = 0.0f;
    for (const ChimePartial& partial : settings_.partials)
        longestDecay = std::max(longestDecay, settings_.decaySeconds * partial.decayScale);
    return settings_.notes.empty() ? 0.0 : lastStart + kRingOutConstants * longestDecay;
}

std::unique_ptr<SoundVoice> ChimeGenerator::CreateVoice() const {
    return std::make_unique<ChimeVoice>(settings_, Duration());
}

}  // namespace engine
