#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/economy/IdleNumber.h"
#include "game/persistence/IDataPersistence.h"

namespace game {

struct PlayerData;

// The player's wallet: gold (earned from guests, spent on upgrades) and gems (bought or won,
// spent in the shop). The balances are readable, and every change of one is announced with the
// balance before and after it; the HUD, the upgrade buttons and the save listen.
// The wallet never refuses a change: callers test affordability (balance strictly greater
// than the cost) before they spend.
class GoldManager : public engine::Component, public IDataPersistence {
public:
    static inline GoldManager* instance = nullptr;

    IdleNumber currentGold{0, 0};
    IdleNumber currentGem{0, 0};
    IdleNumber cheatGold{0, 0};  // gold added in this run by the developer money button
    bool saveCheatGold = false;  // whether developer gold is written to the save file

    using BalanceHandler = std::function<void(const IdleNumber& before, const IdleNumber& after)>;
    // Each change of a balance (a payment in or out, a load), with the balance before and after.
    engine::Event<GoldManager, const IdleNumber&, const IdleNumber&> GoldChanged;
    engine::Event<GoldManager, const IdleNumber&, const IdleNumber&> GemsChanged;
    // Listens to a balance: `handler` runs at once with the balance as it stands, then on each change.
    [[nodiscard]] engine::Connection WatchGold(BalanceHandler handler, const void* owner = nullptr);
    [[nodiscard]] engine::Connection WatchGems(BalanceHandler handler, const void* owner = nullptr);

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
    void AnnounceGold(const IdleNumber& before);
    void AnnounceGems(const IdleNumber& before);
};

}  // namespace game
