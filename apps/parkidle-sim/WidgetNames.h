#pragma once

#include <string>

namespace sim {

// Names of the widgets the automatic player and the play tests press, as the scene names them
// (a name may be the end of a path, "GateButtonGroup/Main1Upgrade"). One place, so a renamed
// widget is a one-line change.
struct WidgetNames {
    // Zones in navigation order: 0 gate, 1 Japan, 2 China, 3 Mexico.
    static const char* Zone(int zone);
    // A zone's upgrade panel: "GateButtonGroup", "JapanButtonGroup", ...
    static std::string Panel(int zone) { return std::string(Zone(zone)) + "ButtonGroup"; }
    // A button of the panel: Panel(zone) + "/" + button ("Main1Upgrade", "Booth2/Sub1Upgrade").
    static std::string PanelButton(int zone, const std::string& button) { return Panel(zone) + "/" + button; }
    // The button that opens the zone's decoration popup, and the popup's buttons.
    static std::string DecorButton(int zone) { return std::string(Zone(zone)) + "DecorButton"; }
    static std::string DecorPopup(int zone) { return std::string(Zone(zone)) + "DecorPopup"; }
    static std::string DecorUpgrade(int zone, int decoration) {
        return DecorPopup(zone) + "/Panel/Decor" + std::to_string(decoration) + "Upgrade";
    }
    static std::string DecorClose(int zone) { return DecorPopup(zone) + "/Panel/Close"; }
    // The navigation bar's tab of a zone.
    static std::string NavigationTab(int zone) { return std::string("Navigation/") + Zone(zone); }

    // The "OPEN" sign at a closed area's construction site (zones 2 and 3), in the 3D view.
    static std::string ConstructionButton(int zone) { return std::string(Zone(zone)) + "Contruction/OpenSign/OpenButton"; }

    static constexpr const char* kLevelUp = "LevelUpButton";
    static constexpr const char* kWelcomeBackAds = "WelcomeBackAdsButton";      // claim x3 after an ad
    static constexpr const char* kWelcomeBackClaim = "WelcomeBackClaimButton";  // claim as it is
    static constexpr const char* kX2MoneyAds = "X2MoneyAdsButton";
    static constexpr const char* kIdleMoneyReward = "IdleMoneyReward";
    static constexpr const char* kNewLocationGo = "NewLocationNotice/Panel/Go";
    static constexpr const char* kNewLocationClose = "NewLocationNotice/Panel/Close";
    static constexpr const char* kShop = "ShopButton";
    static constexpr const char* kShopFreeSpeed = "ShopItem0Buy";  // the free gift: 2 minutes of speed for an ad
    static constexpr const char* kShopPopup = "ShopPopup";
    static constexpr const char* kShopClose = "ShopCloseButton";
    static constexpr const char* kLuckyWheelPopup = "LuckyWheelPopup";
    static constexpr const char* kLuckyWheelClose = "LuckyWheelCloseButton";
};

inline const char* WidgetNames::Zone(int zone) {
    static const char* const names[] = {"Gate", "Japan", "China", "Mexico"};
    return zone >= 0 && zone < 4 ? names[zone] : "Gate";
}

}  // namespace sim
