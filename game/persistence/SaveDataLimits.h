#pragma once

#include <array>

namespace game {

// The highest level each saved upgrade can reach, used to bring levels read from a save file
// back into the balance tables. Every maximum is the last row before the upgrade's end row in
// its table, so these numbers must follow the tables when the tables change.
struct SaveDataLimits {
    // Player level table: level 81 is the last that can be reached.
    static constexpr int maxPlayerLevel = 81;

    // Gate upgrade table.
    static constexpr int maxTransportSpeedLvl = 21;   // CarFrequency rows 1 to 21
    static constexpr int maxTransportSizeLvl = 8;     // MinMaxCustomer rows 1 to 8
    static constexpr int maxBoothLineLvl = 21;        // BoothInfo rows 1 to 21
    static constexpr int maxBoothCdTimeLvl = 39;      // BoothCdTime rows 1 to 39, same for every booth
    static constexpr std::array<int, 3> maxBoothPriceLvl{47, 42, 36};  // booth 1, 2, 3 price rows
    static constexpr int maxBoothEvolveLvl = 2;       // highest evolve requirement in the cost table
    static constexpr std::array<int, 3> maxGateDecorLvl{6, 3, 4};      // gate decorations 1, 2, 3

    // Area upgrade tables (the same maxima in all three areas).
    static constexpr int maxFoodPriceLvl = 20;        // FoodPrice rows 1 to 20
    static constexpr int maxStallCdTimeLvl = 20;      // CookingSpeed rows 1 to 20
    static constexpr int maxStallLvl = 25;            // StallInfo rows 1 to 25
    static constexpr int maxCustomerSpeedLvl = 11;    // CustomerSpeed rows 1 to 11
    static constexpr int maxStallQueueSizeLvl = 16;   // QueueCapacity rows 1 to 16
    static constexpr std::array<int, 4> maxAreaDecorLvl{6, 3, 4, 2};   // area decorations 1 to 4
};

}  // namespace game
