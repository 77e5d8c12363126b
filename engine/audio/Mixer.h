#pragma once

#include <array>

#include "engine/audio/Attributes3D.h"
#include "engine/audio/SoundGenerator.h"

namespace engine {

// Gain of a voice on each output channel.
struct StereoGain {
    float left = 0.0f;
    float right = 0.0f;

    StereoGain operator*(float gain) const { return {left * gain, right * gain}; }
};

// The signal path of one mix block: voices are rendered mono, placed in the stereo field and
// summed; the sum is kept inside [-1, 1].
class Mixer {
public:
    // Frames mixed at once. Gain changes are ramped over a block, so short blocks keep volume
    // and mute changes prompt without clicks.
    static constexpr int kBlockFrames = 256;

    // Renders `frames` (at most kBlockFrames) of the voice and adds them to the interleaved
    // stereo block, the gain moving linearly from `from` to `to`. A looping voice is restarted
    // at its end and fills the block; returns true when a one-shot voice has ended.
    bool AddVoice(SoundVoice& voice, bool looping, float rate, StereoGain from, StereoGain to, float* stereo, int frames);

    // Gain of a 3D source for the listener: full within minDistance, then falling as
    // minDistance / distance down to the value at maxDistance; panned by how far the source
    // lies to the listener's right (right = up x forward). Centre gives both channels full gain.
    static StereoGain Spatialise(const Attributes3D& source, const Attributes3D& listener, float minDistance,
                                 float maxDistance);

    // Clamps the block into [-1, 1] so that a pile of voices clips instead of wrapping.
    static void Limit(float* stereo, int frames);

private:
    std::array<float, kBlockFrames> mono_{};
};

}  // namespace engine
