#pragma once

#include "game/data/RowsById.h"
#include "game/data/StGateUpgradeCost.h"

namespace game {

// The gate upgrade cost table: rows 1 to 49, row n holding the price of reaching level n.
// Built in full on first access and read-only afterwards.
class StGateUpgradeCostTable {
public:
    // The single table; the first access builds it.
    static const StGateUpgradeCostTable& I();
    // The row with that id, or nullptr when the table has none.
    static const StGateUpgradeCost* getStGateUpgradeCostByID(int id);

    RowsById<StGateUpgradeCost> VALUE;  // every row by its id

private:
    StGateUpgradeCostTable();
    // Adds every row with its constant values, in ascending id order.
    void load();
};

}  // namespace game
