#pragma once

namespace engine {
class GameObject;
}

namespace game {

class Franchise;
class FranchisePopup;
class Milestones;
class MilestonesPopup;
class ParkStatistics;
class StatisticsPopup;
struct ParkSceneRefs;

// Objects of the park scene for the long game: the franchise (the park's sale for stars), the
// statistics and the milestones, and their three screens, opened from the bottom of the park
// report. Widget names: "MilestonesButton", "StatisticsButton", "SellParkButton" (in the report),
// "MilestonesPopup" with "MilestonesClaimButton" and "MilestonesCloseButton", "StatisticsPopup"
// with "StatisticsCloseButton", "SellParkPopup" with "SellParkConfirmButton",
// "SellParkKeepButton" and "SellParkCloseButton"; "MilestoneDot" marks the report button and the
// milestones button while rewards wait.
struct FranchiseRefs {
    engine::GameObject* root = nullptr;  // "Franchise": stays active
    Franchise* franchise = nullptr;
    ParkStatistics* statistics = nullptr;
    Milestones* milestones = nullptr;
    engine::GameObject* milestonesPopup = nullptr;
    engine::GameObject* statisticsPopup = nullptr;
    engine::GameObject* sellPopup = nullptr;
    MilestonesPopup* milestonesScreen = nullptr;
    StatisticsPopup* statisticsScreen = nullptr;
    FranchisePopup* sellScreen = nullptr;
};

// Builds them; runs last, after the insight builder whose report it adds its buttons to.
void BuildFranchiseLayout(ParkSceneRefs& refs);

}  // namespace game
