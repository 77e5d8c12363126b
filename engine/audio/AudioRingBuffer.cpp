/*
 * Moves stereo frames from one writer to one reader through a store of fixed size. Each side
 * advances only its own counter and reads the other's, so neither needs a lock. The counters are
 * never wrapped: masking one gives the place in the store, and their difference gives the fill, so
 * full and empty stay distinct.
 */
#include "engine/audio/AudioRingBuffer.h"

#include <algorithm>
#include <cstring>

#include "engine/audio/AudioFormat.h"

namespace engine {

AudioRingBuffer::AudioRingBuffer(int capacityFrames) {
    std::uint64_t capacity = 2;
    while (capacity < static_cast<std::uint64_t>(std::max(capacityFrames, 2))) capacity <<= 1;
    // Asking for 1000 frames gives 1024 and a mask of 1023, so frame counter 1030 lands at index
    // 6.
    mask_ = capacity - 1;
    samples_.assign(static_cast<std::size_t>(capacity) * kAudioChannels, 0.0f);
}

int AudioRingBuffer::AvailableFrames() const {
    return static_cast<int>(written_.load(std::memory_order_acquire) - read_.load(std::memory_order_acquire));
}

int AudioRingBuffer::Write(const float* interleaved, int frames) {
    const std::uint64_t write = written_.load(std::memory_order_relaxed);
    const std::uint64_t read = read_.load(std::memory_order_acquire);
    const std::uint64_t free = (mask_ + 1) - (write - read);
    const std::uint64_t count = std::min<std::uint64_t>(free, static_cast<std::uint64_t>(std::max(frames, 0)));
    if (count == 0) return 0;
    // At most two copies: up to the end of the storage, then from its start.
    const std::uint64_t start = write & mask_;
    const std::uint64_t first = std::min(count, (mask_ + 1) - start);
    std::memcpy(&samples_[start * kAudioChannels], interleaved, first * kAudioChannels * sizeof(float));
    std::memcpy(samples_.data(), interleaved + first * kAudioChannels, (count - first) * kAudioChannels * sizeof(float));
    // Publishing after the copies, with release, lets the reader's acquire load see complete
    // frames; storing earlier could expose frames not yet written.
    written_.store(write + count, std::memory_order_release);
    return static_cast<int>(count);
}

int AudioRingBuffer::Read(float* interleaved, int frames) {
    const std::uint64_t read = read_.load(std::memory_order_relaxed);
    const std::uint64_t write = written_.load(std::memory_order_acquire);
    const std::uint64_t count = std::min<std::uint64_t>(write - read, static_cast<std::uint64_t>(std::max(frames, 0)));
    if (count == 0) return 0;
    const std::uint64_t start = read & mask_;
    const std::uint64_t first = std::min(count, (mask_ + 1) - start);
    std::memcpy(interleaved, &samples_[start * kAudioChannels], first * kAudioChannels * sizeof(float));
    std::memcpy(interleaved + first * kAudioChannels, samples_.data(), (count - first) * kAudioChannels * sizeof(float));
    // Only now may the writer reuse these frames, so the store must follow the copies.
    read_.store(read + count, std::memory_order_release);
    return static_cast<int>(count);
}

}  // namespace engine
