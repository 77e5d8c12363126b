#pragma once

#include "game/data/RowsById.h"
#include "game/data/StMexicoUpgrade.h"

namespace game {

// The Mexico area upgrade table: rows 1 to 26, row n holding every area upgrade value at level n.
// Built in full on first access and read-only afterwards.
class StMexicoUpgradeTable {
public:
    // The single table; the first access builds it.
    static const StMexicoUpgradeTable& I();
    // The row with that id, or nullptr when the table has none.
    static const StMexicoUpgrade* getStMexicoUpgradeByID(int id);

    RowsById<StMexicoUpgrade> VALUE;  // every row by its id

private:
    StMexicoUpgradeTable();
    // Adds every row with its constant values, in ascending id order.
    void load();
};

}  // namespace game
