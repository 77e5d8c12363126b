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

// Names the HUD looks for when it builds the zone groups. An object of the scene with one of
// these names (built earlier, e.g. by the upgrade panels) is taken into the HUD's zone group
// and shown and hidden with its zone; without one the HUD makes an empty placeholder of that
// name for the zone's upgrade buttons. An adopted decoration button keeps its own children
// and gets the HUD's notice dot as its first child.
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
