#pragma once

#include <array>

namespace engine {
class Canvas;
class GameObject;
}  // namespace engine

namespace game {

class AdsIdleOnScreen;
class InAppPuchasePopup;
class LuckyWheel;
class PopupNoticeHelper;
class UIManager;
class WelcomeBack;
struct ParkSceneRefs;

// The zones of the HUD, in the camera's zone order.
inline constexpr int kHudZoneCount = 4;
inline constexpr std::array<const char*, kHudZoneCount> kHudZoneNames{"Gate", "Japan", "China", "Mexico"};

// The zones' upgrade button groups and decoration buttons come from the upgrade panels'
// builder (ProgressionRefs: zoneButtonGroups[i], zoneDecorButtons[i] with the notice dot as the
// button's first child, and newLocationNotice), which runs before the HUD. Where it has not
// published them the HUD makes placeholders with these names; each zone's title marker (the
// group's indicator) is the HUD's own.
inline constexpr std::array<const char*, kHudZoneCount> kZoneButtonGroupNames{
    "GateButtonGroup", "JapanButtonGroup", "ChinaButtonGroup", "MexicoButtonGroup"};
inline constexpr std::array<const char*, kHudZoneCount> kZoneDecorButtonNames{
    "GateDecorButton", "JapanDecorButton", "ChinaDecorButton", "MexicoDecorButton"};

// Objects of the park scene built by the hud/ subsystem, for the other builders to link to.
// Widget names are unique on the HUD so automation can tap them by name ("LuckyWheelButton",
// "SpinButton", "ShopButton", "ShopCloseButton", "X2MoneyAdsButton", "WelcomeBackClaimButton" ...).
struct HudRefs {
    engine::Canvas* canvas = nullptr;  // "HudCanvas": the screen canvas of the HUD and its popups
    UIManager* uiManager = nullptr;
    WelcomeBack* welcomeBack = nullptr;
    LuckyWheel* luckyWheel = nullptr;
    InAppPuchasePopup* shop = nullptr;
    PopupNoticeHelper* noticeHelper = nullptr;
    AdsIdleOnScreen* idleMoneyReward = nullptr;

    engine::GameObject* welcomeBackPopup = nullptr;  // popup roots, hidden until opened
    engine::GameObject* luckyWheelPopup = nullptr;
    engine::GameObject* shopPopup = nullptr;
    // The gear that opens the settings panel (the services' SettingPanel, on its own canvas).
    engine::GameObject* settingsButton = nullptr;
    // Developer controls (money grants, forced level-up, banner on/off); hidden, shown by tools.
    engine::GameObject* devPanel = nullptr;

    // Per zone, in kHudZoneNames order: the upgrade button group, the decoration button (its
    // first child is the notice dot) and the zone's title marker.
    std::array<engine::GameObject*, kHudZoneCount> zoneButtonGroups{};
    std::array<engine::GameObject*, kHudZoneCount> zoneDecorButtons{};
    std::array<engine::GameObject*, kHudZoneCount> zoneIndicators{};
};

// Builds the HUD canvas with its widgets and popups, and links the game manager's HUD and the
// new-location popup when the scene has them.
void BuildHudLayout(ParkSceneRefs& refs);

}  // namespace game
