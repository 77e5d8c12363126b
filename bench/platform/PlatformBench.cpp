/*
 * Times the preferences store, date text and number formatting. The preferences benchmarks use
 * static calls on one shared store, so each opens it on its own temporary folder, fills it before
 * the timed loop and closes it afterwards. The text benchmarks need no such set-up and take either
 * a fixed input or one that moves on each pass.
 */
#include <benchmark/benchmark.h>

#include "engine/platform/DateTime.h"
#include "engine/platform/DateTimeText.h"
#include "engine/platform/Locale.h"
#include "engine/platform/NumberFormat.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/TemporaryFolder.h"

namespace {

using engine::DateTime;
using engine::DateTimeText;
using engine::Locale;
using engine::NumberFormat;
using engine::Preferences;
using engine::TemporaryFolder;

// A preferences file the size of the game's: a dozen keys.
void FillLikeTheGame() {
    Preferences::SetString("LastLogin", "12/22/2026 8:34:06 PM");
    Preferences::SetString("nextEnergyTime", "12/22/2026 8:36:06 PM");
    Preferences::SetString("lastEnergyTime", "12/22/2026 8:34:06 PM");
    Preferences::SetInt("currentEnergy", 9);
    Preferences::SetFloat("KEY_MONEY_BOOST_TIMER", 120.0f);
    Preferences::SetFloat("KEY_SPEED_BOOST_TIMER", 60.0f);
    Preferences::SetFloat("KEY_LUCKYWHEEL_BOOST_TIMER", 0.0f);
    Preferences::SetInt("KEY_ADS_CLICKED", 1);
    Preferences::SetInt("ImageIndex", 3);
}

// A Set with a new value: the whole file rewritten through a temporary file and a rename.
void BM_PreferencesSetChangedValue(benchmark::State& state) {
    TemporaryFolder folder;
    Preferences::Open(folder.Path());
    FillLikeTheGame();
    int value = 0;
    // Counting up from 1 makes each value differ from the stored one: 9 at first, then the
    // previous count.
    for (auto _ : state) Preferences::SetInt("currentEnergy", ++value);
    // The folder object is destroyed on return, so the store is closed before that.
    Preferences::Close();
}
BENCHMARK(BM_PreferencesSetChangedValue);

// The energy counter's per-frame Save of unchanged values.
void BM_PreferencesSetSameValues(benchmark::State& state) {
    TemporaryFolder folder;
    Preferences::Open(folder.Path());
    FillLikeTheGame();
    for (auto _ : state) {
        // These values repeat the ones FillLikeTheGame stored, so even the first pass changes
        // nothing.
        Preferences::SetInt("currentEnergy", 9);
        Preferences::SetString("nextEnergyTime", "12/22/2026 8:36:06 PM");
        Preferences::SetString("lastEnergyTime", "12/22/2026 8:34:06 PM");
    }
    Preferences::Close();
}
BENCHMARK(BM_PreferencesSetSameValues);

// Save: the same write flushed to the disk.
void BM_PreferencesSaveDurable(benchmark::State& state) {
    TemporaryFolder folder;
    Preferences::Open(folder.Path());
    FillLikeTheGame();
    for (auto _ : state) benchmark::DoNotOptimize(Preferences::Save());
    Preferences::Close();
}
BENCHMARK(BM_PreferencesSaveDurable);

void BM_DateTimeTextFormat(benchmark::State& state) {
    DateTime t(2024, 1, 2, 15, 4, 5);
    for (auto _ : state) {
        // The locale lookup is inside the loop, so its cost is part of the figure.
        benchmark::DoNotOptimize(DateTimeText::Format(t, *Locale::Find("en-US")));
        t = t.AddSeconds(1);
    }
}
BENCHMARK(BM_DateTimeTextFormat);

void BM_DateTimeTextParse(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(DateTimeText::Parse("12/22/2026 8:34:06 PM", *Locale::Find("en-US")));
}
BENCHMARK(BM_DateTimeTextParse);

// The money texts of the HUD, redrawn when gold changes.
void BM_NumberFormatShortMoney(benchmark::State& state) {
    double value = 1.25;
    for (auto _ : state) {
        benchmark::DoNotOptimize(NumberFormat::Format(value, "0.#"));
        value += 0.37;
        // Wrapping after about 2,700 passes keeps the input between 1.25 and 999, however long the
        // run.
        if (value > 999) value = 1.25;
    }
}
BENCHMARK(BM_NumberFormatShortMoney);

void BM_NumberFormatGroupedInteger(benchmark::State& state) {
    int value = 0;
    // The first pass formats 4 and the 250th 1000, so the numbers lengthen as the run goes on.
    for (auto _ : state) benchmark::DoNotOptimize(NumberFormat::Format(value += 4, "N0"));
}
BENCHMARK(BM_NumberFormatGroupedInteger);

void BM_NumberFormatCountdown(benchmark::State& state) {
    // D2 pads to two digits, so 1 and 5 give 01:05.
    for (auto _ : state) benchmark::DoNotOptimize(NumberFormat::Composite("{0:D2}:{1:D2}", {1, 5}));
}
BENCHMARK(BM_NumberFormatCountdown);

}  // namespace
