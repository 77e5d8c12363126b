/*
 * Mixes several generators into one sound, each starting at its own offset. The generator filters
 * the layers and works out the total duration once, and every voice holds one child voice per
 * layer. Voices refer to the generator's layer list instead of copying it, so the generator must
 * outlive them. Render moves one clock through all layers, and Restart rewinds that clock together
 * with the children.
 */
#include "engine/audio/LayeredGenerator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/AudioFormat.h"

namespace engine {
namespace {

class LayeredVoice : public SoundVoice {
public:
    LayeredVoice(const std::vector<SoundLayer>& layers, double duration) : layers_(layers), duration_(duration) {
        // One entry per layer in the same order, since Render uses one index for both lists.
        for (const SoundLayer& layer : layers) voices_.push_back({layer.generator->CreateVoice(), false});
    }

    int Render(float* mono, int frames, float rate) override {
        const double step = rate / static_cast<double>(kAudioSampleRate);
        // Output frames left at this rate: at rate 2 a frame covers twice the time, so the same
        // remainder takes half as many. Past the end this is zero or less, and the clamp makes the
        // count 0.
        const double remaining = std::ceil((duration_ - seconds_) / step);
        const int count = static_cast<int>(std::clamp(remaining, 0.0, static_cast<double>(frames)));
        std::fill(mono, mono + count, 0.0f);
        if (scratch_.size() < static_cast<std::size_t>(count)) scratch_.resize(static_cast<std::size_t>(count));

        for (std::size_t l = 0; l < layers_.size(); ++l) {
            LayerVoice& layer = voices_[l];
            if (layer.finished) continue;
            // First frame of this call at which the layer has begun.
            double wait = std::ceil((layers_[l].startSeconds - seconds_) / step);
            // A layer due in 100 frames, in a call of 256, gets first = 100 and renders 156. One
            // that has already begun has a wait of zero or less and fills from frame 0.
            int first = static_cast<int>(std::clamp(wait, 0.0, static_cast<double>(count)));
            if (first >= count) continue;
            int wanted = count - first;
            int got = layer.voice->Render(scratch_.data(), wanted, rate);
            // A short answer means the child has ended; it is not rendered again until Restart.
            if (got < wanted) layer.finished = true;
            const float gain = layers_[l].gain;
            for (int i = 0; i < got; ++i) mono[first + i] += gain * scratch_[static_cast<std::size_t>(i)];
        }
        seconds_ += count * step;
        // Fewer than `frames` tells the caller the sound is over. Silence between or after layers
        // still counts as rendered.
        return count;
    }

    void Restart() override {
        seconds_ = 0.0;
        for (LayerVoice& layer : voices_) {
            layer.voice->Restart();
            layer.finished = false;
        }
    }

private:
    struct LayerVoice {
        std::unique_ptr<SoundVoice> voice;
        bool finished = false;
    };

    const std::vector<SoundLayer>& layers_;
    double duration_;
    std::vector<LayerVoice> voices_;
    std::vector<float> scratch_;
    double seconds_ = 0.0;  // double: a frame-exact clock keeps layer offsets sample-accurate
};

}  // namespace

LayeredGenerator::LayeredGenerator(std::vector<SoundLayer> layers, float minimumSeconds) {
    // A layer without a sound would have nothing to render; drop it here once.
    for (SoundLayer& layer : layers)
        if (layer.generator) layers_.push_back(std::move(layer));
    // A minimum longer than the layers pads the end with silence.
    duration_ = std::max(0.0f, minimumSeconds);
    // A negative start counts as 0, matching Render, which plays such a layer whole from the first
    // frame.
    for (const SoundLayer& layer : layers_)
        duration_ = std::max(duration_, static_cast<double>(std::max(0.0f, layer.startSeconds)) + layer.generator->Duration());
}

std::unique_ptr<SoundVoice> LayeredGenerator::CreateVoice() const {
    return std::make_unique<LayeredVoice>(layers_, duration_);
}

}  // namespace engine
