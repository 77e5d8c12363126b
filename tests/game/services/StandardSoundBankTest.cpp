/*
 * Tests the standard sound bank both as data and as sound. The built bank's events are compared
 * with expected names, ids, loop flags and buses, then loaded into audio systems whose output is
 * mixed straight into memory. Mixing is what moves playback forward here, so the order and length
 * of the mixes decide which part of a sound each check sees.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "game/services/StandardSoundBank.h"
#include "engine/core/Log.h"

using engine::AudioResult;
using game::StandardSoundBank;

namespace {

// An event missing from this set is expected to play once, and one missing from kMusic to use the
// SFX bus. So spinLoop and ambience loop but are not music.
const std::set<std::string> kLooping{"gameplayBGM", "mainMenuBGM", "introBGM", "spinLoop", "ambience"};
const std::set<std::string> kMusic{"gameplayBGM", "mainMenuBGM", "introBGM"};

struct Rendered {
    float peak = 0.0f;
    bool finite = true;
};

// Advances the system by this much audio and measures it. The buffer holds two floats per frame,
// left and right, so Mix gets half its size as the frame count.
Rendered MixSeconds(engine::AudioSystem& system, double seconds) {
    std::vector<float> out(static_cast<std::size_t>(seconds * engine::kAudioSampleRate) * 2);
    system.Mix(out.data(), static_cast<int>(out.size() / 2));
    Rendered rendered;
    for (float sample : out) {
        // Tracked apart from the peak because std::max keeps the old peak when the sample is NaN,
        // which would otherwise go unnoticed.
        rendered.finite = rendered.finite && std::isfinite(sample);
        rendered.peak = std::max(rendered.peak, std::fabs(sample));
    }
    return rendered;
}

TEST(StandardSoundBank, HoldsEveryGameSoundWithItsOwnFixedIdAndBus) {
    engine::SoundBank bank = StandardSoundBank::Build();
    std::set<std::string> names;
    std::set<std::string> ids;
    for (const engine::EventDescription& event : bank.Events()) {
        EXPECT_FALSE(event.reference.IsNull()) << event.name;
        names.insert(event.name);
        ids.insert(event.reference.guid.ToString());
        EXPECT_EQ(event.looping, kLooping.count(event.name) == 1) << event.name;
        EXPECT_EQ(event.busPath, kMusic.count(event.name) ? "bus:/Music" : "bus:/SFX") << event.name;
    }
    for (std::string_view name : StandardSoundBank::kSoundEventNames) EXPECT_EQ(names.count(std::string(name)), 1u) << name;
    EXPECT_EQ(names.count(std::string(StandardSoundBank::kAmbienceEventName)), 1u);
    EXPECT_EQ(bank.Events().size(), 18u);
    // A set drops duplicates, so 18 ids from 18 events means that no two events share one.
    EXPECT_EQ(ids.size(), 18u);

    // Ids are data the game may keep: they must not change between builds.
    EXPECT_EQ(bank.FindEvent("upgrade")->reference.guid.ToString(), "{1fcfb980-dd4e-abbd-0cc8-af11683447c1}");

    engine::AudioSystem system;
    ASSERT_EQ(StandardSoundBank::Load(system), AudioResult::Ok);
    EXPECT_TRUE(system.GetBus("bus:/Music").IsValid());
    EXPECT_TRUE(system.GetBus("bus:/SFX").IsValid());
    for (const engine::EventDescription& event : bank.Events())
        EXPECT_EQ(system.FindEvent(event.name), event.reference) << event.name;
    EXPECT_TRUE(system.FindEvent("fanfare").IsNull());

    engine::LogCapture log;
    // A second load into the same system must report the clash and leave the count at 18.
    EXPECT_EQ(StandardSoundBank::Load(system), AudioResult::AlreadyExists);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Audio: event \"punch\" {9b9b1325-d1a6-e55e-c55a-45f8566bf9d7} "
                                                        "not registered: AlreadyExists"));
    EXPECT_EQ(system.Events().Count(), 18);
}

TEST(StandardSoundBank, EverySoundIsAudibleInRangeAndEndsOrLoopsAsDeclared) {
    engine::SoundBank bank = StandardSoundBank::Build();
    for (const engine::EventDescription& event : bank.Events()) {
        SCOPED_TRACE(event.name);
        // A fresh system for each event keeps other sounds out of the peak and the playback state.
        engine::AudioSystem system;
        bank.Load(system);
        engine::EventInstance instance = system.CreateInstance(event.reference);
        instance.Start();
        const double length = event.generator->Duration();
        ASSERT_GT(length, 0.0);
        ASSERT_LT(length, 20.0);
        Rendered played = MixSeconds(system, length);
        EXPECT_TRUE(played.finite);
        EXPECT_GT(played.peak, 0.02f);
        EXPECT_LE(played.peak, 0.95f);  // headroom: no sound clips on its own

        // The first mix covered the full duration. This one lies beyond it: a one-shot must have
        // stopped, while a loop must still be heard in its next pass.
        Rendered after = MixSeconds(system, 0.3);
        engine::PlaybackState state;
        instance.GetPlaybackState(state);
        if (event.looping) {
            EXPECT_EQ(state, engine::PlaybackState::Playing);
            EXPECT_GT(after.peak, 0.01f);
        } else {
            EXPECT_EQ(state, engine::PlaybackState::Stopped);
        }
    }
}

TEST(StandardSoundBank, SameStartsGiveTheSameSamples) {
    auto render = [] {
        engine::AudioSystem system;
        StandardSoundBank::Load(system);
        for (std::string_view name : StandardSoundBank::kSoundEventNames)
            system.PlayOneShot(system.FindEvent(name), {0.0f, 0.0f, 0.0f});
        std::vector<float> out(2 * 48000);
        system.Mix(out.data(), 48000);
        return out;
    };
    std::vector<float> first = render();
    // Compares every float exactly, so any state carried between systems or unseeded randomness
    // would show. The peak check below rules out two silent buffers passing as equal.
    EXPECT_EQ(first, render());
    EXPECT_GT(*std::max_element(first.begin(), first.end()), 0.1f);
}

TEST(StandardSoundBank, CrowdParameterTurnsTheAmbienceDown) {
    engine::AudioSystem system;
    StandardSoundBank::Load(system);
    engine::EventInstance ambience = system.CreateInstance(system.FindEvent(StandardSoundBank::kAmbienceEventName));
    ambience.Start();
    EXPECT_GT(MixSeconds(system, 0.5).peak, 0.01f);
    EXPECT_EQ(ambience.SetParameterByName(StandardSoundBank::kCrowdParameter, 0.0f), AudioResult::Ok);
    // This output is discarded: it gives the parameter change 10 ms to take effect before the next
    // mix must be exactly zero.
    MixSeconds(system, 0.01);
    EXPECT_EQ(MixSeconds(system, 0.5).peak, 0.0f);
}

}  // namespace
