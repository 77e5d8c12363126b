#pragma once

#include "game/data/RowsById.h"
#include "game/data/StChinaUpgrade.h"

namespace game {

// The China area upgrade table: rows 1 to 26, row n holding every area upgrade value at level n.
// Built in full on first access and read-only afterwards.
class StChinaUpgradeTable {
public:
    // The single table; the first access builds it.
    static const StChinaUpgradeTable& I();
    // The row with that id, or nullptr when the table has none.
    static const StChinaUpgrade* getStChinaUpgradeByID(int id);

    RowsById<StChinaUpgrade> VALUE;  // every row by its id

private:
    StChinaUpgradeTable();
    // Adds every row with its constant values, in ascending id order.
    void load();
};

}  // namespace game
