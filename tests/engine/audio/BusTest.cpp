/*
 * Checks that mute and volume set on one bus act on everything below it, both in the reported
 * state and in the mixed sound. The buses form a tree by path, with "bus:/" as the root and
 * "bus:/SFX/UI" two levels down. Tests change a bus through its handle, then ask for its state or
 * mix a stretch of audio and measure it. Handles for unknown or malformed paths are covered too.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioTestFixture.h"
#include "engine/core/Log.h"

using engine::AudioResult;
using engine::Bus;

namespace {

class BusTest : public audiotest::AudioFixture {
protected:
    // The base constructor has already run, so "bus:/SFX" exists and only the child is new.
    BusTest() { system->AddBus("bus:/SFX/UI"); }

    // Reports the effective state, which includes mutes further up the tree, whereas GetMute gives
    // only the bus's own flag. The path is printed if the call fails.
    bool Silenced(const char* path) {
        bool silenced = false;
        EXPECT_EQ(system->GetBus(path).IsSilenced(silenced), AudioResult::Ok) << path;
        return silenced;
    }
};

struct MuteCase {
    const char* muted;
    bool master, music, sfx, ui;  // silenced afterwards
};

TEST_F(BusTest, MutingABusSilencesItAndEverythingBelowItOnly) {
    const MuteCase cases[] = {
        {"bus:/", true, true, true, true},
        {"bus:/SFX", false, false, true, true},
        {"bus:/SFX/UI", false, false, false, true},
        {"bus:/Music", false, true, false, false},
    };
    for (const MuteCase& c : cases) {
        SCOPED_TRACE(c.muted);
        ASSERT_EQ(system->GetBus(c.muted).SetMute(true), AudioResult::Ok);
        EXPECT_EQ(Silenced("bus:/"), c.master);
        EXPECT_EQ(Silenced("bus:/Music"), c.music);
        EXPECT_EQ(Silenced("bus:/SFX"), c.sfx);
        EXPECT_EQ(Silenced("bus:/SFX/UI"), c.ui);
        // A child's own flag is untouched by its parent's mute.
        bool ownMute = true;
        system->GetBus("bus:/SFX/UI").GetMute(ownMute);
        // True only in the row that mutes the UI bus itself. In the others it may be silenced but
        // keeps its own flag off.
        EXPECT_EQ(ownMute, std::string(c.muted) == "bus:/SFX/UI");
        // Clears the mute so that the next row starts with nothing silenced.
        system->GetBus(c.muted).SetMute(false);
    }
}

TEST_F(BusTest, MutedParentSilencesTheMixOfAChildBusEvent) {
    // Looping, so the tone is still sounding in the last mix, well after its 0.2 s length has been
    // used up.
    engine::EventDescription click = Describe({{9, 9, 9, 9}}, "click", "bus:/SFX/UI", true, audiotest::SteadyTone(0.2f));
    ASSERT_EQ(system->RegisterEvent(click), AudioResult::Ok);
    engine::EventInstance instance = system->CreateInstance(click.reference);
    instance.Start();
    EXPECT_GT(MixFor(0.05).peak, 0.1f);

    system->GetBus("bus:/SFX").SetMute(true);
    MixFor(0.01);  // one block ramps the gain down
    // Exactly zero is expected, which holds only because the mix before this one has absorbed the
    // ramp.
    EXPECT_EQ(MixFor(0.05).peak, 0.0f);

    system->GetBus("bus:/SFX").SetMute(false);
    MixFor(0.01);
    EXPECT_GT(MixFor(0.05).peak, 0.1f);
}

TEST_F(BusTest, VolumesMultiplyDownTheTree) {
    engine::EventInstance instance = system->CreateInstance(audiotest::kHum);
    instance.Start();
    // Skips the start of the sound so that the reference level is measured on a settled gain.
    MixFor(0.01);
    const float full = MixFor(0.2).rms;

    system->GetBus("bus:/").SetVolume(0.5f);
    system->GetBus("bus:/Music").SetVolume(0.5f);
    MixFor(0.01);
    // The master's 0.5 times the music bus's 0.5 gives 0.25. At 220 Hz, 0.2 s holds 44 whole
    // cycles, so the RMS does not depend on where in the wave the window starts.
    EXPECT_NEAR(MixFor(0.2).rms, full * 0.25f, full * 0.01f);

    float volume = 0.0f;
    EXPECT_EQ(system->GetBus("bus:/Music").GetVolume(volume), AudioResult::Ok);
    EXPECT_EQ(volume, 0.5f);
    EXPECT_EQ(system->GetBus("bus:/Music").SetVolume(-1.0f), AudioResult::InvalidParameter);
    // NaN needs its own check, as it compares false with everything and would slip through a plain
    // test for values below zero.
    EXPECT_EQ(system->GetBus("bus:/Music").SetVolume(std::nanf("")), AudioResult::InvalidParameter);
    system->GetBus("bus:/Music").GetVolume(volume);
    // Refused values must leave the last good volume in place.
    EXPECT_EQ(volume, 0.5f);
}

TEST_F(BusTest, UnknownPathGivesAnEmptyHandleThatRefusesEverything) {
    engine::LogCapture log;
    Bus bus = system->GetBus("bus:/Voices");
    EXPECT_FALSE(bus.IsValid());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Audio: no bus \"bus:/Voices\""));
    bool mute = false;
    float volume = 0.0f;
    std::string path;
    EXPECT_EQ(bus.SetMute(true), AudioResult::InvalidHandle);
    EXPECT_EQ(bus.GetMute(mute), AudioResult::InvalidHandle);
    EXPECT_EQ(bus.SetVolume(1.0f), AudioResult::InvalidHandle);
    EXPECT_EQ(bus.GetVolume(volume), AudioResult::InvalidHandle);
    EXPECT_EQ(bus.GetPath(path), AudioResult::InvalidHandle);
    // A default-made handle behaves like the one returned for an unknown path.
    EXPECT_EQ(Bus().SetMute(true), AudioResult::InvalidHandle);
}

TEST_F(BusTest, AddBusMakesMissingParentsAndRefusesMalformedPaths) {
    const int before = system->BusCount();
    Bus deep = system->AddBus("bus:/Ambience/Birds");
    ASSERT_TRUE(deep.IsValid());
    // Two more, because the missing "bus:/Ambience" is created along with its child.
    EXPECT_EQ(system->BusCount(), before + 2);
    EXPECT_TRUE(system->GetBus("bus:/Ambience").IsValid());
    EXPECT_EQ(system->AddBus("bus:/Ambience/Birds"), deep);  // existing: same bus
    EXPECT_EQ(system->AddBus("bus:/"), system->GetBus("bus:/"));

    // Muting the parent that was only implied by the path shows that the child is really attached
    // to it.
    system->GetBus("bus:/Ambience").SetMute(true);
    bool silenced = false;
    deep.IsSilenced(silenced);
    EXPECT_TRUE(silenced);

    engine::LogCapture log;
    // In order: empty, no prefix, no slash after the colon, a trailing slash, an empty name
    // between slashes, and a different prefix.
    for (const char* bad : {"", "Music", "bus:", "bus:/Music/", "bus://Music", "event:/Music"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(system->AddBus(bad).IsValid());
    }
    // The refused paths must not leave buses behind, and asking again for the existing ones must
    // not have added any either.
    EXPECT_EQ(system->BusCount(), before + 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Audio: bad bus path \"bus:/Music/\""));
}

}  // namespace
