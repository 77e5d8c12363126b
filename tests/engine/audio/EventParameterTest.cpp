/*
 * Checks the named parameters of event instances: their defaults, the clamping of set values and
 * the refusal of bad ones, then their effect on loudness and speed. Values belong to the instance,
 * so each test makes its own and changes it by name before mixing.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioTestFixture.h"

using engine::AudioResult;
using engine::EventInstance;

namespace {

using EventParameterTest = audiotest::AudioFixture;

TEST_F(EventParameterTest, FreshInstanceHoldsDefaultsAndSetsAreClampedToTheRange) {
    EventInstance dial = system->CreateInstance(audiotest::kDial);
    struct Case {
        const char* name;
        float set, expected;
    };
    // The order matters: the last Mood case is clamped to -10, the value the check after the NaN
    // expects to find unchanged.
    const Case cases[] = {
        {"Mood", 4.5f, 4.5f}, {"Mood", 99.0f, 10.0f}, {"Mood", -99.0f, -10.0f},
        {"Speed", 0.1f, 0.5f}, {"Loudness", 0.25f, 0.25f},
    };
    float value = 0.0f;
    EXPECT_EQ(dial.GetParameterByName("Mood", value), AudioResult::Ok);
    EXPECT_EQ(value, 3.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dial.SetParameterByName(c.name, c.set), AudioResult::Ok);
        EXPECT_EQ(dial.GetParameterByName(c.name, value), AudioResult::Ok);
        EXPECT_EQ(value, c.expected);
    }
    // NaN can't be clamped to a range, so it is refused and the old value stays.
    EXPECT_EQ(dial.SetParameterByName("Mood", std::nanf("")), AudioResult::InvalidParameter);
    dial.GetParameterByName("Mood", value);
    EXPECT_EQ(value, -10.0f);
    // Names are matched with their case, so "mood" isn't "Mood".
    EXPECT_EQ(dial.SetParameterByName("mood", 1.0f), AudioResult::ParameterNotFound);
    EXPECT_EQ(dial.GetParameterByName("Tempo", value), AudioResult::ParameterNotFound);

    // Each instance has its own values.
    EventInstance other = system->CreateInstance(audiotest::kDial);
    other.GetParameterByName("Mood", value);
    EXPECT_EQ(value, 3.0f);
}

TEST_F(EventParameterTest, VolumeParameterScalesTheOutputAndPitchParameterTheClock) {
    EventInstance dial = system->CreateInstance(audiotest::kDial);
    dial.Start();
    MixFor(0.01);
    const float full = MixFor(0.1).rms;
    dial.SetParameterByName("Loudness", 0.5f);
    // Gain changes are ramped, so the first 10 ms are thrown away and only the settled level is
    // measured.
    MixFor(0.01);
    EXPECT_NEAR(MixFor(0.1).rms, full * 0.5f, full * 0.01f);

    int before = 0, after = 0;
    dial.GetTimelinePosition(before);
    dial.SetParameterByName("Speed", 2.0f);
    MixFor(0.1);
    dial.GetTimelinePosition(after);
    // At speed 2, 0.1 s of output moves the timeline by 200 ms.
    EXPECT_NEAR(after - before, 200, 1);
}

}  // namespace
