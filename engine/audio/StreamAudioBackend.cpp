/*
 * Passes audio from the mixing thread to the device thread through a ring buffer, with the fill
 * level deciding how much is mixed next.
 */
#include "engine/audio/StreamAudioBackend.h"

#include <algorithm>

#include "engine/audio/AudioFormat.h"

namespace engine {

// The ring is declared before latencyFrames_, so its capacity is known when the latency is clamped
// to it.
StreamAudioBackend::StreamAudioBackend(int latencyFrames, int capacityFrames)
    : ring_(std::max(capacityFrames, latencyFrames)), latencyFrames_(std::clamp(latencyFrames, 1, ring_.CapacityFrames())) {}

int StreamAudioBackend::FramesToRender(double realDeltaSeconds) {
    // The device sets the pace, not the frame time: top the queue up to the latency.
    (void)realDeltaSeconds;
    // With a latency of 2048 and 1500 frames queued, this asks for 548.
    return std::max(0, latencyFrames_ - ring_.AvailableFrames());
}

void StreamAudioBackend::Submit(const float* interleaved, int frames) { ring_.Write(interleaved, frames); }

int StreamAudioBackend::Read(float* interleaved, int frames) {
    int got = ring_.Read(interleaved, frames);
    if (got < frames) {
        std::fill(interleaved + got * kAudioChannels, interleaved + frames * kAudioChannels, 0.0f);
        // Relaxed order is enough because the counter publishes no other data.
        underrunFrames_.fetch_add(frames - got, std::memory_order_relaxed);
    }
    return got;
}

}  // namespace engine
