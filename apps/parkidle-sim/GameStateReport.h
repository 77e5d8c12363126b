#pragma once

#include <nlohmann/json.hpp>

namespace sim {

// What a player would see of the game now: wallet, level, boosts, time and scene.
nlohmann::ordered_json GameState();
// Every active widget a player could read or tap: name, rectangle (reference pixels, origin at the
// bottom-left), text and whether it takes taps.
nlohmann::ordered_json ActiveWidgets();

}  // namespace sim
