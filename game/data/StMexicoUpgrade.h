#pragma once

#include <vector>

namespace game {

// One row of the Mexico area upgrade table: row n holds the values of every area upgrade at level n.
// An empty array or a 0 marks the row after an upgrade's last level; empty arrays must not be indexed.
struct StMexicoUpgrade {
    int id = 0;  // upgrade level
    float FoodPrice_Value =
        0.0f;                   // price of one serving (mantissa), for the food price level; 0 past the last
    int FoodPrice_Exp = 0;      // its decimal exponent
    float CookingSpeed = 0.0f;  // a stand's cooking countdown in seconds, for the cooking-time level
    // For the stall level: stall model number (1-based), number of serving stands, number of chefs
    // shown (0 means all of the stall's chefs), ticket price bonus as a fraction; empty past the last.
    std::vector<float> StallInfo;
    float CustomerSpeed = 0.0f;  // guests' speed multiplier, for the customer speed level
    int QueueCapacity = 0;       // queue length in guests, for the queue size level
    // Area decorations at their levels: element 0 is the number of additional lines (decoration 1),
    // elements 1 and 2 are price bonuses (decorations 2 and 3), element 3 a cooking-time reduction
    // (decoration 4); empty from row 8.
    std::vector<float> Decor;
};

}  // namespace game
