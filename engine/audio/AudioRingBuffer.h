#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

namespace engine {

// The hand-off between the main thread, which mixes, and the audio device thread, which plays:
// a lock-free ring of interleaved stereo frames for exactly one writer and one reader.
// Neither side ever blocks or allocates.
class AudioRingBuffer {
public:
    // Capacity is rounded up to a power of two frames (at least 2).
    explicit AudioRingBuffer(int capacityFrames);

    // Writer thread only. Copies as many frames as fit and returns how many that was.
    int Write(const float* interleaved, int frames);
    // Reader thread only. Copies up to `frames` frames out and returns how many there were.
    int Read(float* interleaved, int frames);

    // Either thread; a snapshot that the other side may change right after.
    int AvailableFrames() const;
    int FreeFrames() const { return CapacityFrames() - AvailableFrames(); }
    int CapacityFrames() const { return static_cast<int>(mask_ + 1); }

private:
    std::vector<float> samples_;
    std::uint64_t mask_ = 0;  // capacity in frames - 1
    // Frame counters that only grow; their difference is the fill. Apart so the two threads do
    // not fight over one cache line.
    alignas(64) std::atomic<std::uint64_t> written_{0};
    alignas(64) std::atomic<std::uint64_t> read_{0};
};

}  // namespace engine
