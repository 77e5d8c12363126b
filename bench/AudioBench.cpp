#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "game/services/StandardSoundBank.h"
#include "engine/core/Log.h"

namespace {

using namespace engine;
using game::StandardSoundBank;

// A system with 16 voices that sound for the whole measured second: the given sounds of the
// standard bank, re-registered as loops so none of them ends early.
void StartLoopingVoices(AudioSystem& system, const std::vector<std::string>& names) {
    SoundBank bank = StandardSoundBank::Build();
    bank.Load(system);
    for (int voice = 0; voice < 16; ++voice) {
        const EventDescription& source = *bank.FindEvent(names[static_cast<std::size_t>(voice) % names.size()]);
        EventDescription looped = source;
        looped.reference = EventReference{{0xBE0Cu, 0u, 0u, static_cast<std::uint32_t>(voice + 1)}};
        looped.name = "bench" + std::to_string(voice);
        looped.looping = true;
        system.RegisterEvent(looped);
        system.CreateInstance(looped.reference).Start();
    }
}

void MixOneSecond(benchmark::State& state, const std::vector<std::string>& names) {
    Log::SetConsoleEnabled(false);
    AudioSystem system;
    StartLoopingVoices(system, names);
    std::vector<float> out(2 * kAudioSampleRate);
    for (auto _ : state) {
        system.Mix(out.data(), kAudioSampleRate);
        benchmark::DoNotOptimize(out.data());
    }
    // Seconds of audio mixed per second of processor time: how far ahead of real time it runs.
    state.counters["realtime_x"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetItemsProcessed(state.iterations() * kAudioSampleRate);
}

// One second of 16 voices of every kind of the game's sounds together.
void BM_MixOneSecond16Voices(benchmark::State& state) {
    MixOneSecond(state, {"gameplayBGM", "ambience", "spinLoop", "upgrade", "cashMoneyIdle", "cashLuckyWheel", "newArea",
                         "levelUp", "popupOn", "popupOff", "button", "punch", "kick", "switchArea", "decorNotice",
                         "levelUpNotice"});
}
BENCHMARK(BM_MixOneSecond16Voices)->Unit(benchmark::kMillisecond);

// One second of 16 voices of a single sound, to see what each kind of generator costs.
void BM_MixOneSecond16VoicesOf(benchmark::State& state, const char* name) { MixOneSecond(state, {name}); }
BENCHMARK_CAPTURE(BM_MixOneSecond16VoicesOf, tune, "gameplayBGM")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MixOneSecond16VoicesOf, chime, "upgrade")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MixOneSecond16VoicesOf, layered, "cashLuckyWheel")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MixOneSecond16VoicesOf, noise, "ambience")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MixOneSecond16VoicesOf, tone, "popupOn")->Unit(benchmark::kMillisecond);

}  // namespace
