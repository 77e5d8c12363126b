#pragma once

#include <string>

#include "game/insight/UpgradeAdvisor.h"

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

    // The button that buys `choice`; for a decoration, the popup's button, and the button that
    // opens the popup and the one that closes it (empty for the panels' own buttons).
    static std::string UpgradeButton(const game::UpgradeChoice& choice);
    static std::string UpgradePopupButton(const game::UpgradeChoice& choice) {
        return choice.kind == game::UpgradeKind::Decoration ? DecorButton(choice.zone) : std::string();
    }
    static std::string UpgradePopupClose(const game::UpgradeChoice& choice) {
        return choice.kind == game::UpgradeKind::Decoration ? DecorClose(choice.zone) : std::string();
    }

    static constexpr const char* kLevelUp = "LevelUpButton";
    static constexpr const char* kWelcomeBackAds = "WelcomeBackAdsButton";      // claim x3 after an ad
    static constexpr const char* kWelcomeBackClaim = "WelcomeBackClaimButton";  // claim as it is
    static constexpr const char* kX2MoneyAds = "X2MoneyAdsButton";
    static constexpr const char* kIdleMoneyReward = "IdleMoneyReward";
    static constexpr const char* kReport = "ReportButton";
    static constexpr const char* kSellPark = "SellParkButton";               // in the report
    static constexpr const char* kSellParkConfirm = "SellParkConfirmButton";  // the sale dialog's SELL
    static constexpr const char* kMilestones = "MilestonesButton";
    static constexpr const char* kMilestonesClaim = "MilestonesClaimButton";
    static constexpr const char* kMilestonesClose = "MilestonesCloseButton";
    static constexpr const char* kReportClose = "ReportCloseButton";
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

inline std::string WidgetNames::UpgradeButton(const game::UpgradeChoice& choice) {
    using game::UpgradeKind;
    const std::string booth = "Booth" + std::to_string(choice.index + 1) + "/";
    switch (choice.kind) {
        case UpgradeKind::Main1: return PanelButton(choice.zone, "Main1Upgrade");
        case UpgradeKind::Main2: return PanelButton(choice.zone, "Main2Upgrade");
        case UpgradeKind::Main3: return PanelButton(choice.zone, "Main3Upgrade");
        case UpgradeKind::BoothService: return PanelButton(choice.zone, booth + "Sub1Upgrade");
        case UpgradeKind::BoothPrice: return PanelButton(choice.zone, booth + "Sub2Upgrade");
        case UpgradeKind::BoothEvolve: return PanelButton(choice.zone, booth + "Evolve");
        case UpgradeKind::Sub1: return PanelButton(choice.zone, "Sub1Upgrade");
        case UpgradeKind::Sub2: return PanelButton(choice.zone, "Sub2Upgrade");
        case UpgradeKind::Decoration: return DecorUpgrade(choice.zone, choice.index + 1);
    }
    return PanelButton(choice.zone, "Main1Upgrade");
}

}  // namespace sim
