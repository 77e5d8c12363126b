#pragma once

#include "game/data/RowsById.h"
#include "game/data/StJapanUpgrade.h"

namespace game {

// The Japan area upgrade table: rows 1 to 26, row n holding every area upgrade value at level n.
// Built in full on first access and read-only afterwards.
class StJapanUpgradeTable {
public:
    // The single table; the first access builds it.
    static const StJapanUpgradeTable& I();
    // The row with that id, or nullptr when the table has none.
    static const StJapanUpgrade* getStJapanUpgradeByID(int id);

    RowsById<StJapanUpgrade> VALUE;  // every row by its id

private:
    StJapanUpgradeTable();
    // Adds every row with its constant values, in ascending id order.
    void load();
};

}  // namespace game
