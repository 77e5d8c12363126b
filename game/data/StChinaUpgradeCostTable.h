#pragma once

#include "game/data/RowsById.h"
#include "game/data/StChinaUpgradeCost.h"

namespace game {

// The China area upgrade cost table: rows 1 to 26, row n holding the price of reaching level n.
// Built in full on first access and read-only afterwards.
class StChinaUpgradeCostTable {
public:
    // The single table; the first access builds it.
    static const StChinaUpgradeCostTable& I();
    // The row with that id, or nullptr when the table has none.
    static const StChinaUpgradeCost* getStChinaUpgradeCostByID(int id);

    RowsById<StChinaUpgradeCost> VALUE;  // every row by its id

private:
    StChinaUpgradeCostTable();
    // Adds every row with its constant values, in ascending id order.
    void load();
};

}  // namespace game
