#include "game/economy/GoldManager.h"

#include "engine/core/GameObject.h"
#include "game/hud/UIManager.h"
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

// The caller's amount arrives by value, so the in-place alignment of `+` and `-` never
// touches the caller's own instance.
void GoldManager::AddGold(IdleNumber amount) {
    currentGold = currentGold + amount;
    AfterGoldChange();
}

void GoldManager::AddGoldByCheat(IdleNumber amount) {
    IdleNumber second = amount;
    currentGold = currentGold + amount;
    cheatGold = cheatGold + second;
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
    Save();
}

void GoldManager::AfterGemChange() {
    if (UIManager::Instance) UIManager::Instance->UpdateGemDisplay(currentGem.ToString());
    Save();
}

void GoldManager::Save() {}

}  // namespace game
