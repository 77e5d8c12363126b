#pragma once

#include <cstdint>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/FrameClock.h"

namespace engine {

// Keeps time with the update clock and throws the blocks away: sounds still start, play and end
// on time where there is no audio device (headless runs, the simulator), without being synthesised.
class NullAudioBackend : public AudioBackend {
public:
    int FramesToRender(double realDeltaSeconds) override { return clock_.FramesFor(realDeltaSeconds); }
    void Submit(const float* interleaved, int frames) override;
    bool NeedsSamples() const override { return false; }

    std::int64_t FramesDiscarded() const { return framesDiscarded_; }
    FrameClock& Clock() { return clock_; }

private:
    FrameClock clock_;
    std::int64_t framesDiscarded_ = 0;
};

}  // namespace engine
