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

    // The most gold a park can hold: the dearest price of the upgrade cost tables, a thousand
    // times over (past it, nothing is left to buy). A code with more came from no game.
    double maxGold = 0.0;
    // The most gems: ten thousand of the largest gem pack (8,000 gems).
    static constexpr double kMaxGem = 8.0e7;
    double maxGem = kMaxGem;
    // The experience a player at `level` can hold: from the start of the level to one bar past
    // its full bar (a grant on a full bar runs over); at level 1, which gathers without a cap
    // until the player levels up, up to the start of the last level.
    struct Range {
        float low = 0.0f;
        float high = 0.0f;
    };
    Range ExperienceOf(int level) const;

    // Worked out from the tables on first use.
    static const SaveDataLimits& Get();
};

}  // namespace game
