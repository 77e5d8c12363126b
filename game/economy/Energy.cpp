/*
 * Keeps a capped energy count in the stored preferences and refills it over time. Start loads the
 * count and the two times, then runs a routine that, once a frame, adds the points that have
 * fallen due, refreshes the texts and saves, until the count is full. Spending or adding points
 * changes the count directly and starts the routine again when isRestoring says that none is
 * running.
 */
#include "game/economy/Energy.h"

#include <optional>

#include "engine/anim/ParticleEffect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/DateTimeText.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/NumberFormat.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Text.h"

namespace game {

using engine::DateTime;
using engine::LocalClock;
using engine::Preferences;

void Energy::Start() {
    // Seeds a full counter on the first run; a stored count of 0 has its key and is left alone.
    if (!Preferences::HasKey(kCurrentEnergyKey)) Preferences::SetInt(kCurrentEnergyKey, maxEnergy);
    Load();
    // A full counter never runs the restore routine, which is what writes the texts otherwise.
    UpdateEnergy();
    started_ = true;
    StartRestoring();
}

// Hiding the counter's object stops its routine; the counter picks up again when it is shown,
// so hidden time is restored at once like time spent with the game closed.
void Energy::OnEnable() {
    // started_ keeps the routine from running before Start has loaded the count and times.
    if (started_ && !isRestoring) StartRestoring();
}

void Energy::OnDisable() {
    // With only the component disabled and its object still active the flag stays as it is, so
    // OnEnable starts no second routine beside a running one.
    if (!gameObject().activeInHierarchy()) isRestoring = false;
}

void Energy::StartRestoring() { StartCoroutine(RestoreEnergy()); }

void Energy::Load() {
    currentEnergy = Preferences::GetInt(kCurrentEnergyKey);
    nextEnergyTime = StringToDate(Preferences::GetString(kNextEnergyTimeKey));
    lastEnergyTime = StringToDate(Preferences::GetString(kLastEnergyTimeKey));
}

void Energy::Save() {
    Preferences::SetInt(kCurrentEnergyKey, currentEnergy);
    Preferences::SetString(kNextEnergyTimeKey, engine::DateTimeText::Format(nextEnergyTime));
    Preferences::SetString(kLastEnergyTimeKey, engine::DateTimeText::Format(lastEnergyTime));
}

DateTime Energy::StringToDate(const std::string& dateTime) {
    if (dateTime.empty()) return LocalClock::Now();
    std::optional<DateTime> parsed = engine::DateTimeText::Parse(dateTime);
    if (!parsed) {
        engine::Log::Warning("Energy time could not be read: \"" + dateTime + "\"; using the current time");
        return LocalClock::Now();
    }
    return *parsed;
}

DateTime Energy::AddDuration(DateTime dateTime, int duration) { return dateTime.AddSeconds(duration); }

engine::Routine Energy::RestoreEnergy() {
    UpdateEnergyTimer();
    isRestoring = true;
    while (true) {
        if (currentEnergy >= maxEnergy) {
            isRestoring = false;
            co_return;
        }
        const DateTime now = LocalClock::Now();
        DateTime due = nextEnergyTime;
        bool added = false;
        // Catches up on the time passed since the due time. With 4 of 10 points, a due time of
        // 12:00, 120 seconds per point and the clock at 12:05, points fall due at 12:00, 12:02 and
        // 12:04: the count becomes 7 and the next due time 12:06.
        while (now > due && currentEnergy < maxEnergy) {
            currentEnergy += 1;
            UpdateEnergy();
            // A due time older than the last restore is moved up to it, so the next period counts
            // from the later of the two.
            if (lastEnergyTime > due) due = lastEnergyTime;
            due = AddDuration(due, restoreDuration);
            added = true;
        }
        if (added) {
            nextEnergyTime = due;
            lastEnergyTime = LocalClock::Now();
        }
        UpdateEnergyTimer();
        UpdateEnergy();
        Save();
        co_await engine::NextFrame{};
    }
}

bool Energy::UseEnergy() {
    if (currentEnergy <= 0) {
        engine::Log::Info("NO ENERGY");
        if (noEnergyVFX) noEnergyVFX->Play();
        return false;
    }
    currentEnergy -= 1;
    UpdateEnergy();
    if (!isRestoring) {
        // One below the maximum here means the counter was full until this use, so the old due
        // time is stale and a whole period starts now. While the routine runs, a use leaves the
        // countdown alone.
        if (maxEnergy == currentEnergy + 1) nextEnergyTime = AddDuration(LocalClock::Now(), restoreDuration);
        StartRestoring();
    }
    return true;
}

void Energy::AddEnergy(int energy) {
    if (currentEnergy >= maxEnergy) {
        engine::Log::Info("ENERGY FULL");
        return;
    }
    currentEnergy += energy;
    if (currentEnergy >= maxEnergy) {
        currentEnergy = maxEnergy;
        if (timerText) timerText->gameObject().SetActive(false);
    }
    UpdateEnergy();
    if (isRestoring) return;
    if (maxEnergy == currentEnergy + 1) nextEnergyTime = AddDuration(LocalClock::Now(), restoreDuration);
    StartRestoring();
}

void Energy::UpdateEnergy() {
    const std::string text = std::to_string(currentEnergy) + "/" + std::to_string(maxEnergy);
    if (energyText) energyText->text = text;
    if (energyText2) energyText2->text = text;
}

void Energy::UpdateEnergyTimer() {
    if (!timerText) return;
    if (currentEnergy < maxEnergy) {
        const engine::TimeSpan left = nextEnergyTime - LocalClock::Now();
        timerText->gameObject().SetActive(true);
        timerText->text = engine::NumberFormat::Composite("{0:D2}:{1:D2}", {left.Minutes(), left.Seconds()});
    } else {
        timerText->gameObject().SetActive(false);
    }
}

void Energy::ResetEnergy() { Preferences::DeleteAll(); }

}  // namespace game
