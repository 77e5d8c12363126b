#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/persistence/IDataPersistence.h"

namespace game {

struct PlayerData;

// The player's level (1 to 81) and experience. Every served guest grants one point, scaled
// down at higher levels; a full bar offers the level-up, which opens areas at 20 and 45.
// Level and experience are readable, and every change is announced with the values before and
// after it; the HUD, the upgrade buttons, the navigation bar and the save listen.
class UserLevel : public engine::Component, public IDataPersistence {
public:
    // The level and the experience together, as a change announces them.
    struct Progress {
        int level = 0;            // 0 until set up
        float experience = 0.0f;  // on the level table's scale
        bool operator==(const Progress&) const = default;
    };
    using ProgressHandler = std::function<void(const Progress& before, const Progress& after)>;

    static inline UserLevel* Instance = nullptr;

    // Each change of the level or the experience: the set-up, a grant, a level-up.
    engine::Event<UserLevel, const Progress&, const Progress&> Changed;
    // Listens to the progress: `handler` runs at once with it as it stands, then on each change.
    [[nodiscard]] engine::Connection WatchProgress(ProgressHandler handler, const void* owner = nullptr);
    Progress progress() const { return {level, experience}; }
    // A change from `before` to `after` is a level-up (not the set-up from level 0).
    static bool IsLevelUp(const Progress& before, const Progress& after) {
        return before.level >= 1 && after.level > before.level;
    }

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
    // Whether reaching level `lv` brings a new area within reach (20 China, 45 Mexico).
    static bool OpensNewLocation(int lv);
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
    // Announces the change from `before`, when there is one.
    void Announce(const Progress& before);
};

}  // namespace game
