#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/platform/DateTime.h"

namespace engine {
class ParticleEffect;
class Text;
}  // namespace engine

namespace game {

// An energy counter with timed regeneration: up to `maxEnergy` points, one spent per use, one
// restored every `restoreDuration` seconds of the local clock, also while the game is closed.
// Its state lives in the stored preferences, not in the save file, so it never touches progress.
class Energy : public engine::Component {
public:
    // Stored-preference keys.
    static constexpr const char* kCurrentEnergyKey = "currentEnergy";  // int
    static constexpr const char* kNextEnergyTimeKey = "nextEnergyTime";  // general date-and-time text
    static constexpr const char* kLastEnergyTimeKey = "lastEnergyTime";  // general date-and-time text

    engine::Text* energyText = nullptr;   // "current/max"; set by the scene
    engine::Text* energyText2 = nullptr;  // a second "current/max"; set by the scene
    engine::Text* timerText = nullptr;    // "mm:ss" to the next point, shown only while not full
    engine::ParticleEffect* noEnergyVFX = nullptr;  // played when a use fails

    int maxEnergy = 10;              // points
    int currentEnergy = 0;           // points now; read from the stored preferences
    int restoreDuration = 120;       // seconds per restored point
    engine::DateTime nextEnergyTime; // local time at which the next point is due
    engine::DateTime lastEnergyTime; // local time of the last restore step that added points
    bool isRestoring = false;        // the restore routine is running

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    bool UseEnergy();
    void AddEnergy(int energy);
    bool IsFull() const { return currentEnergy == maxEnergy; }
    // Deletes every stored preference, not only the energy keys.
    void ResetEnergy();

    engine::Routine RestoreEnergy();
    void UpdateEnergy();
    void UpdateEnergyTimer();
    void Load();
    void Save();

    // The current local time for an empty text; a text that does not parse (say, written under
    // another locale) also gives the current local time, with a warning.
    static engine::DateTime StringToDate(const std::string& dateTime);
    static engine::DateTime AddDuration(engine::DateTime dateTime, int duration);

private:
    void StartRestoring();
    bool started_ = false;
};

}  // namespace game
