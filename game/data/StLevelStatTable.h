#pragma once

#include "game/data/RowsById.h"
#include "game/data/StLevelStat.h"

namespace game {

// The player-level table: rows 1 to 82, row n for level n; row 82 (experience 0) ends it.
// Built in full on first access and read-only afterwards.
class StLevelStatTable {
public:
    // The single table; the first access builds it.
    static const StLevelStatTable& I();
    // The row with that id, or nullptr when the table has none.
    static const StLevelStat* getStLevelStatByID(int id);

    RowsById<StLevelStat> VALUE;  // every row by its id

private:
    StLevelStatTable();
    // Adds every row with its constant values, in ascending id order.
    void load();
};

}  // namespace game
