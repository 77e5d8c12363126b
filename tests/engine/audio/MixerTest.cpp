/*
 * Checks the mixed signal itself: bus and global mutes, gain ramps, panning, distance and
 * clipping. Tests start events, mix a stretch and compare its peaks, mostly with the 0.5 peak of
 * the test tones. After a mute is switched, a short mix is dropped first, because the gain glides
 * to its new value.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioTestFixture.h"
#include "engine/audio/Mixer.h"

using engine::EventInstance;

namespace {

using MixerTest = audiotest::AudioFixture;

TEST_F(MixerTest, StartedEventIsHeardAndSilenceOtherwise) {
    EXPECT_EQ(MixFor(0.1).peak, 0.0f);
    EventInstance blip = system->CreateInstance(audiotest::kBlip);
    EXPECT_EQ(MixFor(0.05).peak, 0.0f);  // made but not started
    blip.Start();
    audiotest::Levels levels = MixFor(0.05);
    EXPECT_NEAR(levels.peak, 0.5f, 0.01f);
    EXPECT_NEAR(levels.peakLeft, levels.peakRight, 1e-6f);  // 2D: the same on both sides
}

TEST_F(MixerTest, MutedBusIsSilentWhileItsEventsKeepPlaying) {
    EventInstance music = system->CreateInstance(audiotest::kHum);
    music.Start();
    system->PlayOneShot(audiotest::kBlip, {});
    system->GetBus("bus:/Music").SetMute(true);
    MixFor(0.01);
    // Only the effect is heard; then nothing once it has ended.
    EXPECT_GT(MixFor(0.05).peak, 0.1f);
    // Together with the 0.06 s above this passes the blip's 0.1 s, so any sound left in the next
    // mix would come from the muted bus.
    MixFor(0.1);
    EXPECT_EQ(MixFor(0.2).peak, 0.0f);
    EXPECT_EQ(StateOf(music), engine::PlaybackState::Playing);

    system->GetBus("bus:/Music").SetMute(false);
    MixFor(0.01);
    EXPECT_GT(MixFor(0.05).peak, 0.4f);
}

TEST_F(MixerTest, MuteAllEventsSilencesEverythingWithoutStoppingIt) {
    EventInstance music = system->CreateInstance(audiotest::kHum);
    music.Start();
    system->MuteAllEvents(true);
    EXPECT_TRUE(system->AllEventsMuted());
    MixFor(0.01);
    EXPECT_EQ(MixFor(0.2).peak, 0.0f);
    EXPECT_EQ(StateOf(music), engine::PlaybackState::Playing);
    system->MuteAllEvents(false);
    MixFor(0.01);
    EXPECT_GT(MixFor(0.05).peak, 0.4f);
}

TEST_F(MixerTest, GainChangesAreRampedNotStepped) {
    EventInstance music = system->CreateInstance(audiotest::kHum);
    music.Start();
    MixFor(0.1);
    system->GetBus("bus:/Music").SetMute(true);
    // The output is interleaved, left then right, so a block needs two floats per frame and
    // block[2 * i] is the left sample of frame i.
    std::vector<float> block(2 * engine::Mixer::kBlockFrames);
    // Exactly one block is mixed straight after the mute, to catch the ramp itself.
    system->Mix(block.data(), engine::Mixer::kBlockFrames);
    // Loud at the start of the block, near silence at its end.
    float head = 0.0f, tail = 0.0f;
    for (int i = 0; i < 32; ++i) head = std::max(head, std::fabs(block[2 * i]));
    for (int i = engine::Mixer::kBlockFrames - 8; i < engine::Mixer::kBlockFrames; ++i)
        tail = std::max(tail, std::fabs(block[2 * i]));
    EXPECT_GT(head, 0.3f);
    EXPECT_LT(tail, 0.02f);
}

TEST_F(MixerTest, ThreeDimensionalEventsPanAndFadeWithDistance) {
    system->PlayOneShot(audiotest::kBell, {5.0f, 0.0f, 0.0f});  // to the listener's right
    audiotest::Levels right = MixFor(0.1);
    EXPECT_GT(right.peakRight, 0.0f);
    // The bell lies fully to one side, so the left may carry less than a tenth of the right.
    EXPECT_LT(right.peakLeft, right.peakRight * 0.1f);
    EXPECT_NEAR(right.peakRight, 0.5f / 5.0f, 0.01f);  // min distance 1 m: gain 1/5 at 5 m

    MixFor(0.5);  // the first one ends
    // With x at 0 neither side is favoured, and closer than 1 m the gain stays at 1, so both sides
    // reach the full 0.5.
    system->PlayOneShot(audiotest::kBell, {0.0f, 0.0f, 0.5f});  // inside the min distance
    audiotest::Levels near = MixFor(0.1);
    EXPECT_NEAR(near.peakLeft, 0.5f, 0.02f);
    EXPECT_NEAR(near.peakRight, 0.5f, 0.02f);
}

TEST_F(MixerTest, ManyLoudVoicesClipInsideFullScale) {
    for (int i = 0; i < 8; ++i) system->PlayOneShot(audiotest::kBlip, {});
    audiotest::Levels levels = MixFor(0.05);
    // Eight blips of peak 0.5 in step would add up to 4.0; the output is held at exactly 1.0.
    EXPECT_EQ(levels.peak, 1.0f);
}

}  // namespace
