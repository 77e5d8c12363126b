#pragma once

#include "game/data/RowsById.h"
#include "game/data/StMexicoUpgradeCost.h"

namespace game {

// The Mexico area upgrade cost table: rows 1 to 26, row n holding the price of reaching level n.
// Built in full on first access and read-only afterwards.
class StMexicoUpgradeCostTable {
public:
    // The single table; the first access builds it.
    static const StMexicoUpgradeCostTable& I();
    // The row with that id, or nullptr when the table has none.
    static const StMexicoUpgradeCost* getStMexicoUpgradeCostByID(int id);

    RowsById<StMexicoUpgradeCost> VALUE;  // every row by its id

private:
    StMexicoUpgradeCostTable();
    // Adds every row with its constant values, in ascending id order.
    void load();
};

}  // namespace game
