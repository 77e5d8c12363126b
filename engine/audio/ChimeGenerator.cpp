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

class ChimeVoice : public SoundVoice {
public:
    ChimeVoice(const ChimeSettings& settings, double duration)
        : settings_(settings), duration_(duration),
          partials_(settings.notes.size() * settings.partials.size()) {}

    int Render(float* mono, int frames, float rate) override {
        const double step = static_cast<double>(rate) / kAudioSampleRate;
        const std::size_t partialCount = settings_.partials.size();
        // The per-sample decay factor of each partial, fixed for this call's rate.
        float decayFactor[8];
        for (std::size_t p = 0; p < partialCount && p < 8; ++p)
            decayFactor[p] = static_cast<float>(std::exp(-step / (settings_.decaySeconds * settings_.partials[p].decayScale)));

        for (int i = 0; i < frames; ++i) {
            if (seconds_ >= duration_) return i;
            float sum = 0.0f;
            for (std::size_t n = 0; n < settings_.notes.size(); ++n) {
                const ChimeNote& note = settings_.notes[n];
                float sinceStrike = static_cast<float>(seconds_ - note.startSeconds);
                if (sinceStrike < 0.0f) continue;
                float attack = std::min(1.0f, sinceStrike / settings_.attackSeconds);
                for (std::size_t p = 0; p < partialCount && p < 8; ++p) {
                    Partial& partial = partials_[n * partialCount + p];
                    const ChimePartial& shape = settings_.partials[p];
                    sum += note.amplitude * shape.amplitude * partial.level * attack *
                           partial.oscillator.Next(note.frequency * shape.ratio, rate);
                    partial.level *= decayFactor[p];
                }
            }
            mono[i] = settings_.amplitude * sum;
            seconds_ += step;
        }
        return frames;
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
    // Up to eight partials per note; more would cost without being heard.
    if (settings_.partials.size() > 8) settings_.partials.resize(8);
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
