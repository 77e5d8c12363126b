#pragma once

#include "game/data/RowsById.h"
#include "game/data/StJapanUpgradeCost.h"

namespace game {

// The Japan area upgrade cost table: rows 1 to 26, row n holding the price of reaching level n.
// Built in full on first access and read-only afterwards.
class StJapanUpgradeCostTable {
public:
    // The single table; the first access builds it.
    static const StJapanUpgradeCostTable& I();
    // The row with that id, or nullptr when the table has none.
    static const StJapanUpgradeCost* getStJapanUpgradeCostByID(int id);

    RowsById<StJapanUpgradeCost> VALUE;  // every row by its id

private:
    StJapanUpgradeCostTable();
    // Adds every row with its constant values, in ascending id order.
    void load();
};

}  // namespace game
