/*
 * Builds the common ground for the audio tests: a system with a recording backend, two buses and
 * four ready-made events, plus helpers that mix audio and measure it. The constructor wires
 * everything up, so a derived test only creates instances and starts them. MixFor pulls samples
 * directly from the system and reduces them to peak and RMS levels. Each mix moves playback on, so
 * successive calls hear successive stretches of sound.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/ToneGenerator.h"

namespace audiotest {

// Ids of the small events every audio test can use.
inline const engine::EventReference kBlip{{1, 0, 0, 1}};  // 0.1 s one-shot on bus:/SFX
inline const engine::EventReference kHum{{1, 0, 0, 2}};   // 0.05 s looping tone on bus:/Music
inline const engine::EventReference kDial{{1, 0, 0, 3}};  // one-shot with parameters, on bus:/SFX
inline const engine::EventReference kBell{{1, 0, 0, 4}};  // 3D one-shot, 0.5 s, on bus:/SFX

// A steady sine at constant loudness, easy to measure.
inline std::shared_ptr<const engine::SoundGenerator> SteadyTone(float seconds, float frequency = 440.0f) {
    // Equal start and end frequencies keep the pitch from sliding, so two stretches of the tone
    // can be compared by level.
    engine::ToneSettings tone;
    tone.startFrequency = tone.endFrequency = frequency;
    tone.envelope = {0.0f, 0.0f, 1.0f, seconds, 0.0f};
    tone.amplitude = 0.5f;
    return std::make_shared<engine::ToneGenerator>(tone);
}

// Linear sample magnitudes, not decibels. peak and rms cover both channels together, and the zero
// defaults stand for an empty mix.
struct Levels {
    float peak = 0.0f;
    float rms = 0.0f;
    float peakLeft = 0.0f;
    float peakRight = 0.0f;
};

// An audio system with a recording backend, the buses "bus:/Music" and "bus:/SFX", and the
// events above.
class AudioFixture : public ::testing::Test {
protected:
    // The buses are added before the events that name them by path. The checks are EXPECT because
    // the fatal gtest assertions cannot be used in a constructor.
    AudioFixture() {
        auto backend = std::make_unique<engine::RecordingAudioBackend>();
        // Read before the move empties the unique_ptr.
        recorder = backend.get();
        system = std::make_unique<engine::AudioSystem>(std::move(backend));
        system->AddBus("bus:/Music");
        system->AddBus("bus:/SFX");
        Register(kBlip, "blip", "bus:/SFX", false, SteadyTone(0.1f));
        Register(kHum, "hum", "bus:/Music", true, SteadyTone(0.05f, 220.0f));
        engine::EventDescription dial = Describe(kDial, "dial", "bus:/SFX", false, SteadyTone(1.0f));
        dial.parameters.push_back({"Loudness", 0.0f, 1.0f, 1.0f, engine::ParameterTarget::Volume});
        dial.parameters.push_back({"Speed", 0.5f, 2.0f, 1.0f, engine::ParameterTarget::Pitch});
        // Has no target, unlike the two above that act on volume and pitch, so its value can be
        // tested without expecting a change in the sound.
        dial.parameters.push_back({"Mood", -10.0f, 10.0f, 3.0f, engine::ParameterTarget::None});
        EXPECT_EQ(system->RegisterEvent(dial), engine::AudioResult::Ok);
        engine::EventDescription bell = Describe(kBell, "bell", "bus:/SFX", false, SteadyTone(0.5f));
        bell.is3D = true;
        bell.minDistance = 1.0f;
        bell.maxDistance = 20.0f;
        EXPECT_EQ(system->RegisterEvent(bell), engine::AudioResult::Ok);
    }

    // Returns the description without registering it, so the caller can still add parameters or 3D
    // settings, as the constructor does for dial and bell.
    static engine::EventDescription Describe(engine::EventReference reference, const char* name, const char* bus,
                                             bool looping, std::shared_ptr<const engine::SoundGenerator> generator) {
        engine::EventDescription event;
        event.reference = reference;
        event.name = name;
        event.busPath = bus;
        event.looping = looping;
        // The same fade for every event made here; a test that stops an event with a fade has to
        // mix more than 0.1 s to get past it.
        event.fadeOutSeconds = 0.1f;
        event.generator = std::move(generator);
        return event;
    }

    // Shortcut for events that need nothing beyond what Describe sets.
    void Register(engine::EventReference reference, const char* name, const char* bus, bool looping,
                  std::shared_ptr<const engine::SoundGenerator> generator) {
        EXPECT_EQ(system->RegisterEvent(Describe(reference, name, bus, looping, std::move(generator))),
                  engine::AudioResult::Ok);
    }

    // Mixes `seconds` of audio through Mix and measures it.
    Levels MixFor(double seconds) {
        // The frame count is truncated before it is doubled, so the buffer holds whole stereo
        // frames. At 48000 Hz, 0.05 s gives 2400 frames or 4800 floats.
        std::vector<float> out(static_cast<std::size_t>(seconds * engine::kAudioSampleRate) * 2);
        system->Mix(out.data(), static_cast<int>(out.size() / 2));
        Levels levels;
        // Summed in double, because adding thousands of small squares in float would lose
        // precision.
        double sum = 0.0;
        for (std::size_t i = 0; i < out.size(); ++i) {
            float magnitude = std::fabs(out[i]);
            levels.peak = std::max(levels.peak, magnitude);
            // Samples are interleaved, so even indexes are left and odd ones right. The reference
            // lets the next line update the chosen field.
            float& side = i % 2 == 0 ? levels.peakLeft : levels.peakRight;
            side = std::max(side, magnitude);
            sum += static_cast<double>(out[i]) * out[i];
        }
        // A duration shorter than one frame leaves the buffer empty, and the check avoids dividing
        // zero by zero.
        levels.rms = out.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(out.size())));
        return levels;
    }

    engine::PlaybackState StateOf(const engine::EventInstance& instance) const {
        engine::PlaybackState state;
        instance.GetPlaybackState(state);
        return state;
    }

    // Not owned: the backend belongs to system and goes away with it.
    engine::RecordingAudioBackend* recorder = nullptr;
    std::unique_ptr<engine::AudioSystem> system;
};

}  // namespace audiotest
