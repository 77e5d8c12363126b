#pragma once

#include <vector>

#include <nlohmann/json.hpp>

namespace game {
class AreaManager;
class GateManager;
}  // namespace game

namespace sim {

// The park's gate and area managers as the upgrade panels know them (empty before the park
// scene is built).
struct GameManagers {
    game::GateManager* gate = nullptr;
    std::vector<game::AreaManager*> areas;  // by Id
};
GameManagers FindManagers();
// Guests out of the pool: walking, queueing or being served.
int GuestsActive();

// What a player would see of the game now: scene and loading screen, wallet, level, the gate's
// and the areas' upgrade levels and income, guests in the park, boosts and open popups.
nlohmann::ordered_json GameState();
// What the park tells the player about itself: the button the best-value mark sits on (its tap
// name, null without a mark) and the park report's figures (null before the park exists).
nlohmann::ordered_json InsightState();
// Every active widget a player could read or tap: name, rectangle (reference pixels, origin at the
// bottom-left), text and whether it takes taps.
nlohmann::ordered_json ActiveWidgets();

}  // namespace sim
