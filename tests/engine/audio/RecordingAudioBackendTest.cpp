/*
 * Checks the recording backend's list of starts and stops, its levels and its frame count, and
 * then the clock that turns time steps into whole sample frames. The backend tests advance the
 * system with Update, as a game would, so the recorded times are the sum of the steps before them.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioTestFixture.h"
#include "engine/audio/FrameClock.h"

using engine::RecordedAudioEvent;

namespace {

using RecordingAudioBackendTest = audiotest::AudioFixture;
using Kind = RecordedAudioEvent::Kind;

TEST_F(RecordingAudioBackendTest, SeesOneShotsWithTheirPositionBusAndTimes) {
    // Half a second passes first, so that the expected start time differs from zero.
    system->Update(0.5);
    system->PlayOneShot(audiotest::kBlip, {4.0f, 0.0f, -2.0f});
    system->PlayOneShot(audiotest::kBell, {0.0f, 1.0f, 0.0f});
    for (int frame = 0; frame < 60; ++frame) system->Update(1.0 / 60.0);

    const auto& events = recorder->Events();
    // An ASSERT, because the checks below index all four entries: two starts, then two stops.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, Kind::Started);
    EXPECT_EQ(events[0].name, "blip");
    EXPECT_EQ(events[0].event, audiotest::kBlip);
    EXPECT_EQ(events[0].busPath, "bus:/SFX");
    EXPECT_DOUBLE_EQ(events[0].timeSeconds, 0.5);
    EXPECT_EQ(events[0].position, glm::vec3(4.0f, 0.0f, -2.0f));
    EXPECT_EQ(events[1].name, "bell");
    EXPECT_EQ(events[1].position, glm::vec3(0.0f, 1.0f, 0.0f));
    // Ends come in the order the sounds run out, at the end of the mix block they ran out in.
    EXPECT_EQ(events[2].kind, Kind::Stopped);
    EXPECT_EQ(events[2].name, "blip");
    // The start at 0.5 s plus the blip's 0.1 s gives 0.6 s; the bell runs for 0.5 s and ends at
    // 1.0 s.
    EXPECT_NEAR(events[2].timeSeconds, 0.6, 257.0 / 48000.0);
    EXPECT_EQ(events[3].name, "bell");
    EXPECT_NEAR(events[3].timeSeconds, 1.0, 257.0 / 48000.0);

    // The recorder counts silent frames too: 24000 from the first half second and 48000 from the
    // 60 steps.
    EXPECT_EQ(recorder->FramesReceived(), 48000 + 24000);
    EXPECT_GT(recorder->Peak(), 0.1f);
    EXPECT_GT(recorder->Rms(), 0.0f);
}

TEST_F(RecordingAudioBackendTest, StopOfALoopIsRecordedOncePerPlay) {
    engine::EventInstance hum = system->CreateInstance(audiotest::kHum);
    hum.Start();
    system->Update(0.1);
    hum.Start();  // restart: the first play ends, a second begins
    system->Update(0.1);
    hum.Stop(engine::StopMode::Immediate);
    // The second Stop finds nothing playing and adds no record, so two plays give two stops.
    hum.Stop(engine::StopMode::Immediate);
    system->Update(0.1);
    EXPECT_EQ(recorder->Count(Kind::Started, "hum"), 2);
    EXPECT_EQ(recorder->Count(Kind::Stopped, "hum"), 2);

    // The peak is kept until it is reset; without this the earlier hum would still show.
    recorder->ResetLevels();
    system->Update(0.1);
    EXPECT_EQ(recorder->Peak(), 0.0f);
}

TEST(FrameClock, SmallStepsAddUpToExactFramesAndBadStepsCountZero) {
    engine::FrameClock clock;
    long total = 0;
    // 1/60 has no exact binary form, yet 600 steps must give exactly 480000 frames, so no step may
    // lose its fraction.
    for (int i = 0; i < 600; ++i) total += clock.FramesFor(1.0 / 60.0);
    EXPECT_EQ(total, 10 * 48000);
    // A negative or NaN step must not turn into a frame count, as a mixer could not use it.
    EXPECT_EQ(clock.FramesFor(-1.0), 0);
    EXPECT_EQ(clock.FramesFor(std::nan("")), 0);
    EXPECT_EQ(clock.FramesFor(600.0), 48000);  // a long stall is cut to one second
}

}  // namespace
