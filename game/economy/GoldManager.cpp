#include "game/economy/GoldManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/NumberFormat.h"
#include "game/flow/GameManager.h"
#include "game/hud/UIManager.h"
#include "game/persistence/DataPersistenceManager.h"
#include "game/persistence/GameData.h"
#include "game/progression/AreaUIButton.h"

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

void GoldManager::AddGold(IdleNumber amount) {
    currentGold = currentGold + amount;
    AfterGoldChange();
}

void GoldManager::AddGoldByCheat(IdleNumber amount) {
    currentGold = currentGold + amount;
    cheatGold = cheatGold + amount;
    AfterGoldChange();
}

void GoldManager::RemoveGold(IdleNumber amount) {
    currentGold = currentGold - amount;
    AfterGoldChange();
}

void GoldManager::AddGem(IdleNumber amount) {
    currentGem = currentGem + amount;
    AfterGemChange();
}

void GoldManager::RemoveGem(IdleNumber amount) {
    currentGem = currentGem - amount;
    AfterGemChange();
}

void GoldManager::AfterGoldChange() {
    if (AreaUIButton::Instance) AreaUIButton::Instance->UpdateAllUIButtons();
    if (UIManager::Instance) UIManager::Instance->UpdateGoldDisplay(currentGold.ToString());
    if (DataPersistenceManager::instance) DataPersistenceManager::instance->SaveCertainObj(this);
}

void GoldManager::AfterGemChange() {
    if (UIManager::Instance) UIManager::Instance->UpdateGemDisplay(currentGem.ToString());
    if (DataPersistenceManager::instance) DataPersistenceManager::instance->SaveCertainObj(this);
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
    currentGold = IdleNumber(playerData->gold, 0);
    currentGem = IdleNumber(playerData->gem, 0);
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
