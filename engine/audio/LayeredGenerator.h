#pragma once

#include <memory>
#include <vector>

#include "engine/audio/SoundGenerator.h"

namespace engine {

// One sound inside a layered one.
struct SoundLayer {
    std::shared_ptr<const SoundGenerator> generator;
    float startSeconds = 0.0f;  // offset from the start of the layered sound
    float gain = 1.0f;
};

// Several sounds played together at offsets: a punch is a thump plus a slap, a jackpot is a
// cascade of coins. A minimum length pads with silence, which sets the period of a ticking loop.
class LayeredGenerator : public SoundGenerator {
public:
    explicit LayeredGenerator(std::vector<SoundLayer> layers, float minimumSeconds = 0.0f);

    std::unique_ptr<SoundVoice> CreateVoice() const override;
    double Duration() const override { return duration_; }
    const std::vector<SoundLayer>& Layers() const { return layers_; }

private:
    std::vector<SoundLayer> layers_;
    double duration_ = 0.0;
};

}  // namespace engine
