#pragma once

#include <cstdint>

namespace engine {
class StreamAudioBackend;
}

namespace frontend {

// The sound card: an SDL audio device at 48 kHz, 32-bit float, stereo, whose thread only reads
// the engine mixer's queue (StreamAudioBackend::Read). Close it before the engine that owns the
// backend goes away. Without a usable device the game runs silently, with a warning.
// SDL_AUDIODRIVER=dummy gives a device that plays nowhere, for tests and servers.
class AudioDevice {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;
    static constexpr int kBufferFrames = 512;  // about 11 ms per device callback

    // `bufferFrames`: frames per device callback; a browser calls back on the page's own thread,
    // between game frames, so it needs more than a desktop's device thread does.
    explicit AudioDevice(engine::StreamAudioBackend& backend, int bufferFrames = kBufferFrames);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool ok() const { return device_ != 0; }
    // Stops the device thread and closes the device; safe to call again.
    void Close();

private:
    static void Callback(void* user, std::uint8_t* stream, int bytes);

    engine::StreamAudioBackend* backend_;
    std::uint32_t device_ = 0;
    bool ownsSubsystem_ = false;
};

}  // namespace frontend
