/*
 * Renders sound generators directly, without the audio system, and checks how many samples they
 * give, when sound begins and how it dies away. A generator is a constant description; the voice
 * it creates holds the progress of one pass. RenderAll pulls such a voice to its end, so a
 * sample's index is its time at 48000 a second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/ArpeggioTuneGenerator.h"
#include "engine/audio/AudioFormat.h"
#include "engine/audio/ChimeGenerator.h"
#include "engine/audio/LayeredGenerator.h"
#include "engine/audio/NoiseGenerator.h"
#include "engine/audio/ToneGenerator.h"

namespace {

// Renders a whole pass in uneven chunks, as the mixer would.
std::vector<float> RenderAll(const engine::SoundGenerator& generator, float rate = 1.0f) {
    auto voice = generator.CreateVoice();
    std::vector<float> samples;
    std::vector<float> chunk(173);
    for (;;) {
        int got = voice->Render(chunk.data(), static_cast<int>(chunk.size()), rate);
        samples.insert(samples.end(), chunk.begin(), chunk.begin() + got);
        // A short chunk marks the end. If the length is an exact multiple of 173, one more call
        // returns 0 and ends the loop. A voice that never ran out would keep this going for ever.
        if (got < static_cast<int>(chunk.size())) return samples;
    }
}

std::shared_ptr<const engine::SoundGenerator> Beep(float seconds) {
    engine::ToneSettings tone;
    // Only the fourth envelope value adds time, so Beep(0.1f) lasts 0.1 s, or 4800 samples.
    tone.envelope = {0.0f, 0.0f, 1.0f, seconds, 0.0f};
    return std::make_shared<engine::ToneGenerator>(tone);
}

TEST(SoundGenerator, EachKindRendersExactlyItsDurationAtAnyRate) {
    engine::NoiseSettings noise;
    noise.envelope = {0.01f, 0.2f};
    engine::TuneSettings tune;
    tune.chords = {{60}, {55}};
    tune.melody = {72, 74, 76, 77};
    const std::shared_ptr<const engine::SoundGenerator> generators[] = {
        Beep(0.3f),
        std::make_shared<engine::ChimeGenerator>(engine::ChimeSettings{{{0.0f, 880.0f}, {0.2f, 1320.0f}}}),
        std::make_shared<engine::NoiseGenerator>(noise),
        std::make_shared<engine::ArpeggioTuneGenerator>(tune),
        std::make_shared<engine::LayeredGenerator>(std::vector<engine::SoundLayer>{{Beep(0.1f), 0.25f}}, 0.5f),
    };
    for (const auto& generator : generators) {
        for (float rate : {1.0f, 2.0f}) {
            SCOPED_TRACE(generator->Duration());
            SCOPED_TRACE(rate);
            std::vector<float> samples = RenderAll(*generator, rate);
            // A higher rate plays the same sound in fewer samples: the 0.3 s beep gives 14400 at
            // rate 1 and 7200 at rate 2. Two samples of slack allow for rounding.
            EXPECT_NEAR(static_cast<double>(samples.size()), generator->Duration() * engine::kAudioSampleRate / rate, 2.0);
            float peak = 0.0f;
            for (float sample : samples) peak = std::max(peak, std::fabs(sample));
            // Guards against a generator that returns the right number of samples but only
            // silence.
            EXPECT_GT(peak, 0.01f);
        }
    }
}

TEST(SoundGenerator, TuneLastsItsBarsAtItsTempo) {
    engine::TuneSettings tune;
    tune.beatsPerMinute = 120.0f;  // 2 beats a second, 4 beats a bar
    tune.chords = {{60}, {65}, {67}};
    // Each chord fills one bar: 3 bars of 4 beats at 2 beats a second last 6 s, with no melody
    // set.
    EXPECT_DOUBLE_EQ(engine::ArpeggioTuneGenerator(tune).Duration(), 6.0);
}

TEST(SoundGenerator, LayerStartsOnTheExactSampleOfItsOffset) {
    engine::LayeredGenerator layered({{Beep(0.1f), 0.5f}});
    std::vector<float> samples = RenderAll(layered);
    ASSERT_NEAR(static_cast<double>(samples.size()), 28800.0, 1.0);  // 0.5 s of wait, 0.1 s of sound
    auto first = std::find_if(samples.begin(), samples.end(), [](float s) { return s != 0.0f; });
    // A sine starts at zero, so its first non-zero sample is the one after the offset.
    EXPECT_EQ(first - samples.begin(), 24001);
}

TEST(SoundGenerator, ChimeHasRungOutByTheEndOfItsDuration) {
    engine::ChimeGenerator chime(engine::ChimeSettings{{{0.0f, 660.0f}}});
    std::vector<float> samples = RenderAll(chime);
    float head = 0.0f, tail = 0.0f;
    // Compares the peak of the first 0.1 s with that of the last 10 ms, which may reach at most
    // 1/500 of it, so the sound doesn't end with a click.
    for (std::size_t i = 0; i < 4800; ++i) head = std::max(head, std::fabs(samples[i]));
    for (std::size_t i = samples.size() - 480; i < samples.size(); ++i) tail = std::max(tail, std::fabs(samples[i]));
    EXPECT_LT(tail, head * 0.002f);
}

}  // namespace
