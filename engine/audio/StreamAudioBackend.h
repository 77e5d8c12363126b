#pragma once

#include <atomic>
#include <cstdint>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioRingBuffer.h"

namespace engine {

// Feeds a real audio device. Each update the main thread mixes just enough to keep `latency`
// frames queued in the ring; the device's thread calls Read and touches nothing else.
class StreamAudioBackend : public AudioBackend {
public:
    // latencyFrames: how far ahead the main thread mixes (2048 frames is about 43 ms at 48 kHz);
    // it must cover the longest frame the game takes, or the device hears gaps.
    explicit StreamAudioBackend(int latencyFrames = 2048, int capacityFrames = 8192);

    int FramesToRender(double realDeltaSeconds) override;
    void Submit(const float* interleaved, int frames) override;

    // Device thread. Always fills all `frames` frames, with silence where the ring ran dry, and
    // returns how many came from the ring.
    int Read(float* interleaved, int frames);
    // Frames the device had to be given silence for since the start.
    std::int64_t UnderrunFrames() const { return underrunFrames_.load(std::memory_order_relaxed); }

    int LatencyFrames() const { return latencyFrames_; }
    AudioRingBuffer& Ring() { return ring_; }

private:
    AudioRingBuffer ring_;
    int latencyFrames_;
    std::atomic<std::int64_t> underrunFrames_{0};
};

}  // namespace engine
