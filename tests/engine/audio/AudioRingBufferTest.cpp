/*
 * Checks the queue that carries stereo frames from a writer to a reader, first on one thread, then
 * on two, and finally inside the streaming backend. Numbered frames go in at one end and are
 * compared at the other, so a lost, repeated, swapped or torn frame shows up as a wrong number.
 * The backend test plays both sides: system updates fill the queue, and direct reads empty it like
 * an audio device would.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/audio/AudioRingBuffer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/StreamAudioBackend.h"
#include "engine/audio/AudioTestFixture.h"

namespace {

// Frame n carries (n, -n) so order and pairing can be checked on the far side.
std::vector<float> Numbered(int first, int frames) {
    // Two floats per frame, left then right: Numbered(3, 2) gives 3, -3, 4, -4.
    std::vector<float> samples;
    for (int i = 0; i < frames; ++i) {
        samples.push_back(static_cast<float>(first + i));
        samples.push_back(-static_cast<float>(first + i));
    }
    return samples;
}

TEST(AudioRingBuffer, KeepsOrderAcrossTheWrapAndRefusesWhatDoesNotFit) {
    engine::AudioRingBuffer ring(6);  // rounded up to 8 frames
    ASSERT_EQ(ring.CapacityFrames(), 8);
    std::vector<float> out(2 * 8);
    // Writing five and reading three per round walks the ends round the storage and fills it.
    int next = 0, expected = 0;
    bool sawShortWrite = false;
    for (int round = 0; round < 40; ++round) {
        std::vector<float> in = Numbered(next, 5);
        int wrote = ring.Write(in.data(), 5);
        sawShortWrite = sawShortWrite || wrote < 5;
        // Advances by what was accepted, so refused frames are offered again in the next round.
        // After two rounds the ring holds 2 × (5 - 3) = 4 frames, which leaves room for only 4 of
        // the third round's 5.
        next += wrote;
        EXPECT_LE(ring.AvailableFrames(), 8);
        int got = ring.Read(out.data(), 3);
        ASSERT_EQ(got, 3);
        for (int i = 0; i < got; ++i, ++expected) {
            ASSERT_EQ(out[2 * i], static_cast<float>(expected));
            ASSERT_EQ(out[2 * i + 1], -static_cast<float>(expected));
        }
    }
    EXPECT_TRUE(sawShortWrite);
    // Drain what is left: still in order, then nothing.
    int left = ring.Read(out.data(), 8);
    EXPECT_EQ(left, next - expected);
    for (int i = 0; i < left; ++i) EXPECT_EQ(out[2 * i], static_cast<float>(expected + i));
    EXPECT_EQ(ring.Read(out.data(), 8), 0);
}

TEST(AudioRingBuffer, OneWriterAndOneReaderThreadPassEveryFrameInOrder) {
    engine::AudioRingBuffer ring(256);
    // Small enough for a float to hold each frame number exactly, so the comparisons can be exact.
    constexpr int kTotal = 200000;
    std::thread reader([&] {
        // Chunks of 97 and 61 frames do not divide the ring of 256, so the wrap falls at changing
        // places inside them.
        std::vector<float> out(2 * 97);
        int expected = 0;
        // Mismatches are counted and checked once at the end. A fatal assertion here would only
        // leave the lambda, and the writer would then wait forever on a full ring.
        int mismatches = 0;
        while (expected < kTotal) {
            int got = ring.Read(out.data(), 97);
            for (int i = 0; i < got; ++i, ++expected)
                if (out[2 * i] != static_cast<float>(expected) || out[2 * i + 1] != -static_cast<float>(expected))
                    ++mismatches;
            if (got == 0) std::this_thread::yield();
        }
        EXPECT_EQ(mismatches, 0);
    });
    int written = 0;
    while (written < kTotal) {
        int chunk = std::min(61, kTotal - written);
        std::vector<float> in = Numbered(written, chunk);
        int done = 0;
        while (done < chunk) {
            // A full ring may take only part of the chunk. The rest is retried from 2 * done,
            // since each frame is two floats.
            int wrote = ring.Write(in.data() + 2 * done, chunk - done);
            done += wrote;
            if (wrote == 0) std::this_thread::yield();
        }
        written += chunk;
    }
    // The reader uses ring by reference, and a thread that is still joinable when destroyed ends
    // the program.
    reader.join();
}

TEST(StreamAudioBackend, MixesUpToTheLatencyAndFillsUnderrunsWithSilence) {
    auto backend = std::make_unique<engine::StreamAudioBackend>(1024, 4096);
    // Taken before the move, because the system owns the backend from then on. The pointer is good
    // as long as system lives.
    engine::StreamAudioBackend* stream = backend.get();
    engine::AudioSystem system(std::move(backend));
    system.AddBus("bus:/SFX");
    engine::EventDescription tone;
    tone.reference = {{5, 5, 5, 5}};
    tone.name = "tone";
    tone.busPath = "bus:/SFX";
    tone.looping = true;
    tone.generator = audiotest::SteadyTone(0.25f);
    ASSERT_EQ(system.RegisterEvent(tone), engine::AudioResult::Ok);
    system.CreateInstance(tone.reference).Start();

    // At 48000 frames a second this step lasts only 800 frames, yet 1024 are queued: the fill
    // level decides how much is mixed, not the elapsed time.
    system.Update(1.0 / 60.0);
    EXPECT_EQ(stream->Ring().AvailableFrames(), 1024);
    system.Update(1.0 / 60.0);  // already full: nothing more is mixed
    EXPECT_EQ(system.MixedSeconds(), 1024.0 / 48000.0);

    // Filled with 7 so that samples the read leaves untouched cannot pass for silence.
    std::vector<float> out(2 * 1500, 7.0f);
    EXPECT_EQ(stream->Read(out.data(), 1500), 1024);
    EXPECT_GT(std::fabs(out[2 * 100]), 0.0f);
    for (int i = 1024 * 2; i < 1500 * 2; ++i) ASSERT_EQ(out[static_cast<std::size_t>(i)], 0.0f);
    // 476 frames were asked for but not there, and they are counted as well as zeroed.
    EXPECT_EQ(stream->UnderrunFrames(), 1500 - 1024);

    system.Update(1.0 / 60.0);  // the main thread tops the queue up again
    EXPECT_EQ(stream->Ring().AvailableFrames(), 1024);
}

}  // namespace
