#include "game/hud/UIManager.h"

namespace game {

void UIManager::Awake() {
    if (Instance && Instance != this) {
        engine::GameObject::Destroy(this);
        return;
    }
    Instance = this;
}

void UIManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void UIManager::UpdateGoldDisplay(const std::string& value) { goldText = value; }
void UIManager::UpdateGemDisplay(const std::string& value) { gemText = value; }
void UIManager::UpdateLvl() {}
void UIManager::UpdateLevelSlider(float, bool) {}
void UIManager::EnableNewLocationNotice(int) {}
void UIManager::EnableWelComeBack(double) {}
void UIManager::UpdateTimer() {}
void UIManager::SaveTimer() {}
void UIManager::onClickNavigation() {}
void UIManager::SwitchUI(int) {}
void UIManager::UpdateDecorNotice_New(bool, int, const std::string&) {}
void UIManager::OnClickX2Price(float) {}
void UIManager::OnBoostGameSpeed(float) {}
void UIManager::TriggerLuckyWheelCD(float) {}
void UIManager::ToogleHideShowLuckyWheelCoolDown(bool) {}
void UIManager::ShowNotice(const std::string&) {}
void UIManager::PrepareShop() {}

}  // namespace game
