#pragma once

#include <optional>

#include "game/economy/IdleNumber.h"

namespace game {

// The gate upgrades that have a price, for reading the gate cost table by upgrade.
enum class GateUpgrade {
    TransportFreq,  // main 1
    TransportSize,  // main 2
    BoothLine,      // main 3
    BoothCdTime,    // sub 1 of a booth
    BoothPrice,     // sub 2 of a booth
    Decor1,
    Decor2,
    Decor3,
};

// Prices of the gate upgrades from the gate cost table.
struct GateUpgradeCosts {
    // The price of reaching `level` of `upgrade` (of booth `booth` for the booth upgrades);
    // none when the table has no row for that level.
    static std::optional<IdleNumber> Cost(GateUpgrade upgrade, int level, int booth = 0);
};

}  // namespace game
