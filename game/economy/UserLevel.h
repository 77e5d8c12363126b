#pragma once

#include "engine/core/Component.h"
#include "game/persistence/IDataPersistence.h"

namespace game {

struct PlayerData;

// The player's level (1 to 81) and experience. Every served guest grants one point, scaled
// down at higher levels; a full bar offers the level-up, which opens areas at 20 and 45.
class UserLevel : public engine::Component, public IDataPersistence {
public:
    static inline UserLevel* Instance = nullptr;

    int level = 0;             // 0 until set up
    float experience = 0.0f;   // total experience on the level table's scale
    bool finishLoad = false;   // set up once this run

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Init(int lv, float exp);
    void GrantExperience(int amount, bool isInitExp);
    void ForceGrantExperience(int amount);
    bool CanLevelUp() const;
    void LevelUp(bool isForce);
    void UnlockNewLocation();
    void SetCamera();

    void LoadData(GameData& data) override;
    void SaveData(GameData& data) override;
    // Applies the level and experience of the player record; without a record nothing is
    // applied and the game manager is not told.
    void LoadPlayerData(const PlayerData* playerData);

    // How full the level bar is: (experience - E(level)) / (E(level + 1) - E(level)); 1 or more
    // offers the level-up.
    float BarFraction() const;

    // Experience at which level n begins; 0 past the last level.
    static float ExperienceOfLevel(int n);

private:
    void Save();
};

}  // namespace game
