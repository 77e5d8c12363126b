#pragma once

#include "engine/core/Component.h"
#include "game/economy/IdleNumber.h"
#include "game/persistence/IDataPersistence.h"

namespace game {

struct PlayerData;

// The player's wallet: gold (earned from guests, spent on upgrades) and gems (bought or won,
// spent in the shop). Every change refreshes the HUD text of that currency and is saved at once.
// The wallet never refuses a change: callers test affordability (balance strictly greater
// than the cost) before they spend.
class GoldManager : public engine::Component, public IDataPersistence {
public:
    static inline GoldManager* instance = nullptr;

    IdleNumber currentGold{0, 0};
    IdleNumber currentGem{0, 0};
    IdleNumber cheatGold{0, 0};  // gold added in this run by the developer money button
    bool saveCheatGold = false;  // whether developer gold is written to the save file

    void Awake() override;
    void OnDestroy() override;

    void AddGold(IdleNumber amount);
    void AddGoldByCheat(IdleNumber amount);
    void RemoveGold(IdleNumber amount);
    void AddGem(IdleNumber amount);
    void RemoveGem(IdleNumber amount);

    void LoadData(GameData& data) override;
    void SaveData(GameData& data) override;
    // Takes the balances from the player record and tells the game manager; without a record
    // nothing is applied and the manager is not told.
    void LoadPlayerData(const PlayerData* playerData);

private:
    void AfterGoldChange();
    void AfterGemChange();
};

}  // namespace game
