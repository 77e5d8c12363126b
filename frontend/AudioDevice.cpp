/*
 * Opens an SDL audio device that pulls its samples from the engine's backend. The constructor
 * starts the audio subsystem, opens the device and unpauses it; from then on SDL calls Callback,
 * which forwards to Read. A failed step leaves device_ at 0, and Close undoes only the steps that
 * succeeded.
 */
#include "frontend/AudioDevice.h"

#include <SDL.h>

#include <string>

#include "engine/audio/StreamAudioBackend.h"
#include "engine/core/Log.h"

namespace frontend {

AudioDevice::AudioDevice(engine::StreamAudioBackend& backend, int bufferFrames) : backend_(&backend) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Warning(std::string("No sound: SDL audio did not start: ") + SDL_GetError());
        return;
    }
    // Set before the device is opened, so that Close still releases the subsystem when the opening
    // fails.
    ownsSubsystem_ = true;
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = kChannels;
    wanted.samples = static_cast<Uint16>(bufferFrames);
    wanted.callback = &AudioDevice::Callback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to whatever the card wants, so the callback always
    // gets 48 kHz float stereo, the mixer's own format.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_ == 0) {
        engine::Log::Warning(std::string("No sound: the audio device did not open: ") + SDL_GetError());
        return;
    }
    engine::Log::Info(std::string("Audio device open (") + SDL_GetCurrentAudioDriver() + ", 48000 Hz stereo)");
    // SDL opens devices paused; no callback comes before this call.
    SDL_PauseAudioDevice(device_, 0);
}

AudioDevice::~AudioDevice() { Close(); }

void AudioDevice::Close() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);  // waits for the callback to return
        device_ = 0;
    }
    if (ownsSubsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsSubsystem_ = false;
    }
}

void AudioDevice::Callback(void* user, std::uint8_t* stream, int bytes) {
    auto* self = static_cast<AudioDevice*>(user);
    // One frame is two floats, 8 bytes, so 4096 bytes make 512 frames.
    const int frames = bytes / static_cast<int>(sizeof(float) * kChannels);
    self->backend_->Read(reinterpret_cast<float*>(stream), frames);
}

}  // namespace frontend
