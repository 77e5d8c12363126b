#pragma once

#include "engine/core/Component.h"
#include "game/persistence/IDataPersistence.h"
#include "game/persistence/StatisticsData.h"

namespace game {

// Counts what the player does over every park for the statistics page and the milestones:
// gold earned (each rise of the wallet but the developer money; spending does not lower it), guests served, real time
// played, the best income per second the panels showed and the boosts started. The park's own
// earnings go to the franchise as they come, for the stars of its sale.
//
// The figures live in the save's "statistics" record; this component writes them into the live
// save data as they change and the park's next write carries them, so counting costs no write
// of its own. One per park scene, reached through `Instance`.
class ParkStatistics : public engine::Component, public IDataPersistence {
public:
    static inline ParkStatistics* Instance = nullptr;
    static constexpr float kIncomeCheckSeconds = 1.0f;  // real seconds between two looks at the income

    StatisticsData data;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void LoadData(GameData& gameData) override;
    void SaveData(GameData& gameData) override;

    // A guest was served at a booth or a stall.
    void CountGuestServed();
    // Copies the figures into the live save data (no write).
    void Publish();

private:

    bool loaded_ = false;
    double lastGold_ = 0.0;
    double lastCheatGold_ = 0.0;  // the wallet's developer money at the last look
    bool moneyBoostOn_ = false;
    bool speedBoostOn_ = false;
    float untilIncomeCheck_ = 0.0f;
};

}  // namespace game
