#pragma once

#include <array>

namespace engine {
class Button;
class Canvas;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class AreaManager;
class AreaUIButton;
class AreaUILevel;
class AreaUIPrice;
class GateManager;
class MyButton;
class Navigation;
class NewLocationNotice;

struct ParkSceneRefs;

// Zone indices shared by the camera, the navigation bar, the HUD's zone groups and these
// panels: 0 gate, 1 Japan, 2 China, 3 Mexico. Area ids are zone index − 1.
inline constexpr int kZoneCount = 4;
inline constexpr int kAreaCount = 3;

// Objects of the park scene built by the progression/ subsystem, for the other builders to link to.
//
// For the HUD (its four `AreaUIGroup` zone groups, in zone order, names "Gate", "Japan", "China",
// "Mexico"):
//   buttonGroup = zoneButtonGroups[i]  — the zone's upgrade panel "<Zone>ButtonGroup". Only the
//                                        gate's is shown at the start, matching the HUD's zone 0.
//   decalButton = zoneDecorButtons[i]  — the zone's decoration button "<Zone>DecorButton"; its
//                                        first child is the decoration notice dot ("NoticeDot",
//                                        hidden at the start).
//                                        Pressing it opens zoneDecorPopups[i]; the popup's "Close"
//                                        hides it and shows the decorations bought.
//   The selection indicator of a group is the HUD's own.
// UIManager::newLocationNoticePanel = newLocationNotice; the HUD shows newLocationNoticeRoot.
//
// Widget names for automation, all unique: "GateButtonGroup/Main1Upgrade" … "Main3Upgrade",
// "GateButtonGroup/Booth1/Sub1Upgrade", ".../Booth1/Sub2Upgrade", ".../Booth1/Evolve" (booths 1
// to 3), "GateDecorButton", "GateDecorPopup/Panel/Decor1Upgrade" … "Decor3Upgrade",
// "GateDecorPopup/Panel/Close"; for each area A in "Japan", "China", "Mexico":
// "AButtonGroup/Main1Upgrade" … "Main3Upgrade", "AButtonGroup/Sub1Upgrade", "AButtonGroup/Sub2Upgrade",
// "ADecorButton", "ADecorPopup/Panel/Decor1Upgrade" … "Decor4Upgrade", "ADecorPopup/Panel/Close";
// the navigation tabs "Navigation/Gate", "Navigation/Japan", "Navigation/China",
// "Navigation/Mexico"; the notice "NewLocationNotice/Panel/Go" and "NewLocationNotice/Panel/Close".
// The panels and decoration buttons sit in "ProgressionCanvas/ProgressionZones", a strip along
// the bottom of the screen whose origin is its bottom centre, like the HUD's own zone strip.
struct ProgressionRefs {
    engine::GameObject* root = nullptr;                   // "Progression": the gate and area managers
    GateManager* gateManager = nullptr;                   // "Progression/GateManager"
    std::array<AreaManager*, kAreaCount> areaManagers{};  // "Progression/AreaManager0" … 2, by Id

    engine::Canvas* canvas = nullptr;       // "ProgressionCanvas": panels and the navigation bar
    engine::Canvas* popupCanvas = nullptr;  // "ProgressionPopupCanvas": decoration popups and the notice
    AreaUIButton* areaUIButton = nullptr;   // on the canvas object
    AreaUILevel* areaUILevel = nullptr;
    AreaUIPrice* areaUIPrice = nullptr;

    std::array<engine::GameObject*, kZoneCount> zoneButtonGroups{};  // upgrade panels, by zone
    std::array<engine::GameObject*, kZoneCount> zoneDecorButtons{};  // decoration buttons, by zone
    std::array<engine::GameObject*, kZoneCount> zoneDecorPopups{};   // decoration popups, by zone
    std::array<engine::Button*, kZoneCount> zoneDecorCloseButtons{};

    Navigation* navigation = nullptr;                     // on "Navigation", the bar of zone icons
    NewLocationNotice* newLocationNotice = nullptr;       // on "NewLocationNotice/Panel"
    engine::GameObject* newLocationNoticeRoot = nullptr;  // "NewLocationNotice", hidden at the start
};

// Builds the upgrade panels, the decoration popups, the navigation bar and the new-location
// notice, with AreaUIButton, AreaUILevel and AreaUIPrice holding their widgets. No manager is
// linked yet.
void BuildProgressionUi(ProgressionRefs& refs);
// Links the panels to the managers in `refs`: the button component's manager list, and each
// decoration popup's close button to its manager.
void LinkProgressionUi(ProgressionRefs& refs);

// Builds the progression/ part of the park scene "BehaviourTest": the gate manager and the
// three area managers on the park's components, the panels linked to them, and the game
// manager's links to the managers.
void BuildProgressionLayout(ParkSceneRefs& refs);

}  // namespace game
