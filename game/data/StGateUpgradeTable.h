#pragma once

#include "game/data/RowsById.h"
#include "game/data/StGateUpgrade.h"

namespace game {

// The gate upgrade table: rows 1 to 48, row n holding every gate upgrade value at level n.
// Built in full on first access and read-only afterwards.
class StGateUpgradeTable {
public:
    // The single table; the first access builds it.
    static const StGateUpgradeTable& I();
    // The row with that id, or nullptr when the table has none.
    static const StGateUpgrade* getStGateUpgradeByID(int id);

    RowsById<StGateUpgrade> VALUE;  // every row by its id

private:
    StGateUpgradeTable();
    // Adds every row with its constant values, in ascending id order.
    void load();
};

}  // namespace game
