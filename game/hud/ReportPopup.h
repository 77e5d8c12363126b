#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "game/hud/RefreshTimer.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class ParkInsight;

// The park report: the income of each zone and in total, as computed and as the sales paid it
// over the last five minutes (and why when the two differ), the guests per minute through each
// stage, how busy the service spots were, and one sentence on what holds income back and what
// to buy. Filled from ParkInsight when it opens and once a second while open; every
// figure in the game's notation.
//
// Sits on the popup's root, which the HUD's report button shows and the close button hides.
class ReportPopup : public engine::Component {
public:
    static constexpr float kRefreshSeconds = 1.0f;  // real seconds between two refreshes while open

    // A line of the report: its object (hidden when it does not apply) and its figure.
    struct Line {
        engine::GameObject* row = nullptr;
        engine::Text* value = nullptr;
        engine::Text* measured = nullptr;  // income lines: what the sales paid over the window
    };
    ParkInsight* insight = nullptr;
    Line gateIncome;
    std::array<Line, 3> areaIncome;  // by area id; shown for open areas
    Line totalIncome;
    engine::Text* windowTitle = nullptr;  // "GUESTS PER MINUTE, LAST 5 MIN"
    Line arriving, servedAtBooths;
    std::array<Line, 3> servedAtStall;  // by area id; shown for open areas
    Line turnedAway, boothBusy, stallBusy;
    engine::Text* sentence = nullptr;
    // One line a zone whose sales paid far from its computed income, with the reason; its box
    // hides while there is none.
    engine::Text* differences = nullptr;
    engine::GameObject* differencesBox = nullptr;
    // The report's lines from the top, each with the room it takes (no object: room between two
    // parts); a hidden line gives its room to the lines under it, so a closed area leaves no gap.
    struct Slot {
        engine::GameObject* object = nullptr;
        float height = 0.0f;
    };
    std::vector<Slot> stack;
    float stackTop = 0.0f;  // the first line's centre, from the window's top edge (negative: down)

    void OnEnable() override;
    void Update() override;
    void Refresh();

private:
    void Restack();

    RefreshTimer refresh_{kRefreshSeconds};
};

}  // namespace game
