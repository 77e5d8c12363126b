/*
 * Drives single event instances through start, stop, pause and release, and checks their state,
 * the mixed signal and the recorder. Sound time moves only when a test mixes, and MixFor returns
 * the levels of just the stretch it mixed. A handle may outlive its instance; calls through it
 * then answer InvalidHandle and do nothing. Most expected times follow from two lengths: the blip
 * lasts 0.1 s, and the hum loops until it is stopped and then fades over 0.1 s.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioTestFixture.h"
#include "engine/core/Log.h"

using engine::AudioResult;
using engine::EventInstance;
using engine::PlaybackState;
using engine::StopMode;

namespace {

using EventInstanceTest = audiotest::AudioFixture;

TEST_F(EventInstanceTest, StartIsTakenUpAtTheNextMixThenPlaysToTheEndOfAOneShot) {
    EventInstance instance = system->CreateInstance(audiotest::kBlip);
    ASSERT_TRUE(instance.IsValid());
    EXPECT_EQ(StateOf(instance), PlaybackState::Stopped);

    EXPECT_EQ(instance.Start(), AudioResult::Ok);
    EXPECT_EQ(StateOf(instance), PlaybackState::Starting);
    MixFor(0.05);
    EXPECT_EQ(StateOf(instance), PlaybackState::Playing);
    // 0.05 s and 0.06 s make 0.11 s, just past the end of the blip.
    MixFor(0.06);  // past its 0.1 s
    EXPECT_EQ(StateOf(instance), PlaybackState::Stopped);
    EXPECT_TRUE(instance.IsValid());  // not released: may be started again

    instance.Start();
    MixFor(0.01);
    EXPECT_EQ(StateOf(instance), PlaybackState::Playing);
    // Starts at a value no timeline has, so the check below also shows that the call wrote to it.
    int ms = -1;
    instance.GetTimelinePosition(ms);
    EXPECT_NEAR(ms, 10, 1);  // a restart plays from the beginning
}

TEST_F(EventInstanceTest, StopImmediateSilencesAtOnceAndFadeOutTakesTheFadeTime) {
    EventInstance cut = system->CreateInstance(audiotest::kHum);
    cut.Start();
    MixFor(0.02);
    EXPECT_EQ(cut.Stop(StopMode::Immediate), AudioResult::Ok);
    // An immediate stop changes the state within the call, before any further mix.
    EXPECT_EQ(StateOf(cut), PlaybackState::Stopped);
    EXPECT_EQ(MixFor(0.02).peak, 0.0f);

    EventInstance faded = system->CreateInstance(audiotest::kHum);  // fade-out time 0.1 s
    faded.Start();
    MixFor(0.02);
    faded.Stop(StopMode::AllowFadeOut);
    EXPECT_EQ(StateOf(faded), PlaybackState::Stopping);
    const float early = MixFor(0.03).peak;
    EXPECT_GT(early, 0.0f);
    EXPECT_EQ(StateOf(faded), PlaybackState::Stopping);
    // This stretch lies wholly later in the fade than the one before, so its peak must be lower.
    // The next 0.03 s bring the total to 0.11 s, past the 0.1 s fade.
    EXPECT_LT(MixFor(0.05).peak, early);
    MixFor(0.03);
    EXPECT_EQ(StateOf(faded), PlaybackState::Stopped);
    EXPECT_EQ(MixFor(0.02).peak, 0.0f);
}

TEST_F(EventInstanceTest, StoppingBeforeTheFirstMixNeverSounds) {
    EventInstance instance = system->CreateInstance(audiotest::kHum);
    instance.Start();
    // A fade-out was asked for, but no mix has taken up the start, so there is nothing to fade.
    // The instance skips Stopping, and the recorder sees neither a start nor a stop.
    instance.Stop(StopMode::AllowFadeOut);
    EXPECT_EQ(StateOf(instance), PlaybackState::Stopped);
    EXPECT_EQ(MixFor(0.05).peak, 0.0f);
    EXPECT_TRUE(recorder->Events().empty());
}

TEST_F(EventInstanceTest, ReleasedInstanceLivesUntilItStopsThenItsHandleGoesStale) {
    EventInstance instance = system->CreateInstance(audiotest::kBlip);
    instance.Start();
    MixFor(0.02);
    // Releasing a playing instance only marks it to be destroyed when it stops. Until then the
    // handle works and the instance is counted.
    EXPECT_EQ(instance.Release(), AudioResult::Ok);
    EXPECT_TRUE(instance.IsValid());
    EXPECT_EQ(StateOf(instance), PlaybackState::Playing);
    EXPECT_EQ(system->InstanceCount(), 1);

    // With the 0.02 s mixed before, this passes the blip's 0.1 s; its end destroys the released
    // instance during the mix.
    MixFor(0.1);
    EXPECT_FALSE(instance.IsValid());
    EXPECT_EQ(system->InstanceCount(), 0);
    // Set to the opposite of the expected answer, to show that the failing call still writes
    // Stopped.
    PlaybackState state = PlaybackState::Playing;
    EXPECT_EQ(instance.GetPlaybackState(state), AudioResult::InvalidHandle);
    EXPECT_EQ(state, PlaybackState::Stopped);
    EXPECT_EQ(instance.Start(), AudioResult::InvalidHandle);
    EXPECT_EQ(instance.Stop(StopMode::Immediate), AudioResult::InvalidHandle);
    EXPECT_EQ(instance.Release(), AudioResult::InvalidHandle);

    // The freed slot is reused; the stale handle must not reach the newcomer.
    EventInstance next = system->CreateInstance(audiotest::kHum);
    next.Start();
    EXPECT_FALSE(instance.IsValid());
    EXPECT_EQ(instance.Stop(StopMode::Immediate), AudioResult::InvalidHandle);
    // Still Starting, so the refused Stop did not touch the instance now in that slot.
    EXPECT_EQ(StateOf(next), PlaybackState::Starting);
}

TEST_F(EventInstanceTest, ReleasingAStoppedInstanceDestroysItAtOnce) {
    EventInstance never = system->CreateInstance(audiotest::kHum);
    // An instance that was never started has no end to wait for, so Release destroys it within the
    // call.
    never.Release();
    EXPECT_FALSE(never.IsValid());

    EventInstance loop = system->CreateInstance(audiotest::kHum);
    loop.Start();
    MixFor(0.02);
    loop.Release();
    MixFor(0.5);
    EXPECT_TRUE(loop.IsValid());  // a loop never ends by itself
    // The loop was released while it played, so this stop is also what destroys it, with no mix
    // needed.
    loop.Stop(StopMode::Immediate);
    EXPECT_FALSE(loop.IsValid());
    EXPECT_EQ(system->InstanceCount(), 0);
}

TEST_F(EventInstanceTest, OneShotAtAPositionReleasesItselfAtItsEnd) {
    EXPECT_EQ(system->PlayOneShot(audiotest::kBlip, {1.0f, 2.0f, 3.0f}), AudioResult::Ok);
    EXPECT_EQ(system->InstanceCount(), 1);
    // PlayOneShot returns no handle, so the counts are the way to follow it. A start still waiting
    // for its mix already counts as playing.
    EXPECT_EQ(system->PlayingInstanceCount(), 1);
    EXPECT_GT(MixFor(0.05).peak, 0.1f);
    MixFor(0.06);
    EXPECT_EQ(system->InstanceCount(), 0);
    EXPECT_EQ(MixFor(0.02).peak, 0.0f);
}

TEST_F(EventInstanceTest, LoopingEventKeepsPlayingFarPastItsLength) {
    EventInstance loop = system->CreateInstance(audiotest::kHum);  // one pass is 0.05 s
    loop.Start();
    // 2.0 s are 40 passes of 0.05 s.
    MixFor(2.0);
    EXPECT_EQ(StateOf(loop), PlaybackState::Playing);
    audiotest::Levels late = MixFor(0.5);
    EXPECT_GT(late.peak, 0.4f);
    EXPECT_GT(late.rms, 0.3f);  // no gaps at the seams: a steady 0.5 sine has rms 0.35
    int ms = 0;
    loop.GetTimelinePosition(ms);
    // The timeline counts on across the passes instead of wrapping at 50 ms: 2.0 s and 0.5 s give
    // 2500 ms.
    EXPECT_NEAR(ms, 2500, 1);
}

TEST_F(EventInstanceTest, UnknownOrNullReferenceGivesAnEmptyHandle) {
    engine::LogCapture log;
    EventInstance unknown = system->CreateInstance(engine::EventReference{{7, 7, 7, 7}});
    EXPECT_FALSE(unknown.IsValid());
    EXPECT_FALSE(system->CreateInstance(engine::EventReference{}).IsValid());
    EXPECT_EQ(system->PlayOneShot(engine::EventReference{{7, 7, 7, 7}}, {}), AudioResult::EventNotFound);
    // The four words of 7 print as eight hex digits each, with the two middle ones split into
    // groups of four.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Audio: no event {00000007-0000-0007-0000-000700000007}"));
    EXPECT_EQ(system->InstanceCount(), 0);

    // A handle that never referred to an instance answers just like a stale one.
    EventInstance empty;
    PlaybackState state = PlaybackState::Playing;
    EXPECT_EQ(empty.GetPlaybackState(state), AudioResult::InvalidHandle);
    EXPECT_EQ(state, PlaybackState::Stopped);  // "never made" reads as stopped
    EXPECT_EQ(empty.Start(), AudioResult::InvalidHandle);
}

TEST_F(EventInstanceTest, PausedInstanceHoldsItsPlaceAndPauseAllFreezesEveryone) {
    EventInstance blip = system->CreateInstance(audiotest::kBlip);
    blip.Start();
    MixFor(0.05);
    blip.SetPaused(true);
    // The blip has 0.05 s left, so it would have ended within these 0.2 s if a pause let time run
    // on. A paused instance still reports Playing.
    EXPECT_EQ(MixFor(0.2).peak, 0.0f);
    EXPECT_EQ(StateOf(blip), PlaybackState::Playing);
    blip.SetPaused(false);
    EXPECT_GT(MixFor(0.03).peak, 0.1f);
    EXPECT_EQ(StateOf(blip), PlaybackState::Playing);

    system->PauseAllEvents(true);
    MixFor(1.0);
    int ms = 0;
    blip.GetTimelinePosition(ms);
    // 0.05 s before the first pause and 0.03 s after it make 80 ms; the second mixed under
    // PauseAllEvents adds nothing. The last 0.03 s then reach 110 ms, past the end.
    EXPECT_NEAR(ms, 80, 1);
    system->PauseAllEvents(false);
    MixFor(0.03);
    EXPECT_EQ(StateOf(blip), PlaybackState::Stopped);
}

}  // namespace
