#include "engine/audio/ToneGenerator.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioFormat.h"

namespace engine {
namespace {

class ToneVoice : public SoundVoice {
public:
    explicit ToneVoice(const ToneSettings& settings) : settings_(settings) {
        oscillator_.waveform = settings.waveform;
        float duration = std::max(settings.envelope.Duration(), 1e-4f);
        glidePerSecond_ = std::log(settings.endFrequency / settings.startFrequency) / duration;
    }

    int Render(float* mono, int frames, float rate) override {
        const double duration = settings_.envelope.Duration();
        const double step = static_cast<double>(rate) / kAudioSampleRate;
        const float glidePerSample = std::exp(glidePerSecond_ * static_cast<float>(step));
        for (int i = 0; i < frames; ++i) {
            if (seconds_ >= duration) return i;
            mono[i] = settings_.amplitude * settings_.envelope.ValueAt(static_cast<float>(seconds_)) *
                      oscillator_.Next(frequency_, rate);
            frequency_ *= glidePerSample;
            seconds_ += step;
        }
        return frames;
    }

    void Restart() override {
        seconds_ = 0.0;
        frequency_ = settings_.startFrequency;
    }

private:
    const ToneSettings& settings_;
    Oscillator oscillator_;
    float glidePerSecond_ = 0.0f;  // natural log of the frequency ratio per second
    float frequency_ = settings_.startFrequency;  // Hz, current point of the glide
    double seconds_ = 0.0;  // double: float steps drift by a percent over a few seconds
};

ToneSettings Sanitised(ToneSettings settings) {
    // A zero or negative pitch would make the glide undefined; clamp to the audible floor.
    settings.startFrequency = std::max(settings.startFrequency, 1.0f);
    settings.endFrequency = std::max(settings.endFrequency, 1.0f);
    return settings;
}

}  // namespace

ToneGenerator::ToneGenerator(const ToneSettings& settings) : settings_(Sanitised(settings)) {}

std::unique_ptr<SoundVoice> ToneGenerator::CreateVoice() const { return std::make_unique<ToneVoice>(settings_); }

}  // namespace engine
