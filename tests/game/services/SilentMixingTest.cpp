#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "game/services/StandardSoundBank.h"

using namespace engine;
using game::StandardSoundBank;

namespace {

// Frames of 1/30 s until the one-shot `name` has stopped, on a system with this backend.
int FramesUntilOneShotEnds(std::unique_ptr<AudioBackend> backend, const char* name, bool& looped) {
    AudioSystem system(std::move(backend));
    EXPECT_EQ(StandardSoundBank::Load(system), AudioResult::Ok);
    system.PlayOneShot(system.FindEvent(name), {0, 0, 0});
    for (int frame = 1; frame <= 30 * 20; ++frame) {
        system.Update(1.0 / 30.0);
        if (system.PlayingInstanceCount() == 0) return frame;
    }
    looped = true;
    return -1;
}

}  // namespace

// A backend that discards samples gets no synthesis, but sounds must still end when they would
// have ended audibly, so playback states and instance counts stay the same headless.
TEST(SilentMixing, SoundsEndOnTheSameFrameAsWhenRendered) {
    for (const char* name : {"upgrade", "popupOn", "cashMoneyIdle", "levelUp"}) {
        bool loopedRendered = false, loopedSilent = false;
        int rendered = FramesUntilOneShotEnds(std::make_unique<RecordingAudioBackend>(), name, loopedRendered);
        int silent = FramesUntilOneShotEnds(std::make_unique<NullAudioBackend>(), name, loopedSilent);
        EXPECT_FALSE(loopedRendered) << name;
        EXPECT_NEAR(silent, rendered, 1) << name;
        EXPECT_GT(silent, 1) << name;
    }
}
