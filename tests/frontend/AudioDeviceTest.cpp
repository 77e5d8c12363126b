#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/audio/StreamAudioBackend.h"
#include "frontend/AudioDevice.h"
#include "support/DeviceSkip.h"

namespace {

// The device thread pulls from the mixer's queue (here never filled, so it hears silence and
// counts the frames it missed) until the device is closed.
TEST(AudioDevice, PullsFromTheMixerQueueUntilClosed) {
    if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::StreamAudioBackend backend;
    frontend::AudioDevice device(backend);
    if (!device.ok()) {
        PARKIDLE_SKIP_WITHOUT_DEVICE(std::string("no audio device: ") + SDL_GetError());
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (backend.UnderrunFrames() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GT(backend.UnderrunFrames(), 0);

    device.Close();
    EXPECT_FALSE(device.ok());
    const auto after = backend.UnderrunFrames();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(backend.UnderrunFrames(), after) << "nothing reads once closed";
    device.Close();  // a second close is harmless
}

}  // namespace
