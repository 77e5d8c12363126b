#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class InAppPuchasePopup;

// The heads-up display and the owner of the two timed boosts. Other subsystems reach it
// through `Instance`; its widgets, countdowns and popups grow with the HUD work.
class UIManager : public engine::Component {
public:
    static inline UIManager* Instance = nullptr;

    engine::Event<> OnX2Money;        // the doubled-income boost starts
    engine::Event<> OnFinishX2Money;  // the doubled-income boost ends

    InAppPuchasePopup* inAppPuschasePopup = nullptr;  // shop popup, set by the scene

    void Awake() override;
    void OnDestroy() override;

    void UpdateGoldDisplay(const std::string& value);
    void UpdateGemDisplay(const std::string& value);
    void UpdateLvl();
    void UpdateLevelSlider(float amount, bool isInit);
    void EnableNewLocationNotice(int lv);
    void EnableWelComeBack(double money);
    void UpdateTimer();
    void SaveTimer();
    void onClickNavigation();
    void SwitchUI(int index);
    void UpdateDecorNotice_New(bool isActive, int Id, const std::string& name);
    void OnClickX2Price(float min);
    void OnBoostGameSpeed(float min);
    void TriggerLuckyWheelCD(float time);
    void ToogleHideShowLuckyWheelCoolDown(bool isEnable);
    void ShowNotice(const std::string& notice);
    // inAppPuschasePopup->initPopup() when the shop exists.
    void PrepareShop();

    // Last texts handed to the wallet displays (kept for the widgets and for tests).
    std::string goldText;
    std::string gemText;
};

}  // namespace game
