#pragma once

namespace engine {
class GameObject;
}

namespace game {

class BestValueBadge;
class ParkInsight;
class ReportPopup;
struct ParkSceneRefs;

// Objects of the park scene built by the insight builder: what the park tells the player
// about itself. Widget names: "BestValueBadge" (a child of the upgrade button it marks),
// "ReportButton", "ReportPopup", "ReportCloseButton". (The welcome back's away line,
// "WelcomeBack/AwaySummary", is part of that popup's own layout.)
struct InsightRefs {
    engine::GameObject* root = nullptr;  // "ParkInsight": stays active, watches the park
    ParkInsight* insight = nullptr;
    BestValueBadge* bestValue = nullptr;
    engine::GameObject* badge = nullptr;        // the "BEST" mark
    engine::GameObject* reportButton = nullptr;  // on the HUD
    engine::GameObject* reportPopup = nullptr;   // popup root, hidden until opened
    ReportPopup* report = nullptr;
};

// Builds the park watcher, the best-value mark and the report button with its popup. Runs after
// the HUD, whose canvas and sprites it uses.
void BuildInsightLayout(ParkSceneRefs& refs);

}  // namespace game
