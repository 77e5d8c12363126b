#pragma once

#include <array>

namespace game {

// The highest level each saved upgrade can reach, taken from the balance tables: the last level
// before the upgrade's end row. Levels read from a save file are brought into these ranges.
struct SaveDataLimits {
    // The limits of one area's upgrades, from that area's own table.
    struct Area {
        int maxFoodPriceLvl = 1;
        int maxStallCdTimeLvl = 1;
        int maxStallLvl = 1;
        int maxCustomerSpeedLvl = 1;
        int maxStallQueueSizeLvl = 1;
        std::array<int, 4> maxDecorLvl{1, 1, 1, 1};
    };

    int maxPlayerLevel = 1;
    int maxTransportSpeedLvl = 1;
    int maxTransportSizeLvl = 1;
    int maxBoothLineLvl = 1;
    std::array<int, 3> maxBoothCdTimeLvl{1, 1, 1};
    std::array<int, 3> maxBoothPriceLvl{1, 1, 1};
    std::array<int, 3> maxBoothEvolveLvl{0, 0, 0};  // the highest evolve level any row asks for
    std::array<int, 3> maxGateDecorLvl{1, 1, 1};
    std::array<Area, 3> areas;  // by area id: 0 Japan, 1 China, 2 Mexico
    Area anyArea;               // the widest of the three, for a record of unknown area

    // Worked out from the tables on first use.
    static const SaveDataLimits& Get();
};

}  // namespace game
