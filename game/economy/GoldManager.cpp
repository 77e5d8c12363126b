#include "game/economy/GoldManager.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/NumberFormat.h"
#include "game/flow/GameManager.h"
#include "game/persistence/GameData.h"

namespace game {

void GoldManager::Awake() {
    if (instance && instance != this) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance = this;
    currentGold = IdleNumber(0, 0);
    cheatGold = IdleNumber(0, 0);
    currentGem = IdleNumber(0, 0);
}

void GoldManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

engine::Connection GoldManager::WatchGold(BalanceHandler handler, const void* owner) {
    return engine::Watch(GoldChanged, currentGold, std::move(handler), owner);
}

engine::Connection GoldManager::WatchGems(BalanceHandler handler, const void* owner) {
    return engine::Watch(GemsChanged, currentGem, std::move(handler), owner);
}

void GoldManager::AddGold(IdleNumber amount) {
    const IdleNumber before = currentGold;
    currentGold = currentGold + amount;
    AnnounceGold(before);
}

void GoldManager::AddGoldByCheat(IdleNumber amount) {
    const IdleNumber before = currentGold;
    currentGold = currentGold + amount;
    cheatGold = cheatGold + amount;
    AnnounceGold(before);
}

void GoldManager::RemoveGold(IdleNumber amount) {
    const IdleNumber before = currentGold;
    currentGold = currentGold - amount;
    AnnounceGold(before);
}

void GoldManager::AddGem(IdleNumber amount) {
    const IdleNumber before = currentGem;
    currentGem = currentGem + amount;
    AnnounceGems(before);
}

void GoldManager::RemoveGem(IdleNumber amount) {
    const IdleNumber before = currentGem;
    currentGem = currentGem - amount;
    AnnounceGems(before);
}

// Listeners get copies: one that pays or spends in its handler changes the wallet, not what
// the next listener is told.
void GoldManager::AnnounceGold(const IdleNumber& before) {
    const IdleNumber after = currentGold;
    GoldChanged.Invoke(before, after);
}

void GoldManager::AnnounceGems(const IdleNumber& before) {
    const IdleNumber after = currentGem;
    GemsChanged.Invoke(before, after);
}

void GoldManager::LoadData(GameData& data) { LoadPlayerData(&data.playerData); }

void GoldManager::LoadPlayerData(const PlayerData* playerData) {
    if (!playerData) {
        engine::Log::Warning("Cannot Load game Data");
        return;
    }
    engine::Log::Warning("LOAD GOLD DATA " + engine::NumberFormat::Format(playerData->gold, "G"));
    engine::Log::Warning("LOAD GEM DATA " + engine::NumberFormat::Format(playerData->gem, "G"));
    // Kept as loaded, not normalised: the first change or display normalises them.
    const IdleNumber goldBefore = currentGold;
    const IdleNumber gemsBefore = currentGem;
    currentGold = IdleNumber(playerData->gold, 0);
    currentGem = IdleNumber(playerData->gem, 0);
    AnnounceGold(goldBefore);
    AnnounceGems(gemsBefore);
    if (GameManager::instance) GameManager::instance->callbackWhenGoldLoadDone();
}

// Developer gold stays out of the file unless asked for, as long as the rest of the balance is
// positive; otherwise the whole balance is kept, so a save never loses the player's own gold.
void GoldManager::SaveData(GameData& data) {
    double gold = currentGold.getValue();
    if (!saveCheatGold) {
        gold = gold - cheatGold.getValue();
        if (!(gold > 0)) gold = currentGold.getValue();
    }
    data.playerData.gold = gold;
    data.playerData.gem = currentGem.getValue();
}

}  // namespace game
