/*
 * Checks the level table row by row against its formula, then its last row, its lookup misses and
 * that repeated access yields the same table.
 */
#include "game/data/StLevelStatTable.h"

#include <gtest/gtest.h>

#include <climits>

namespace game {
namespace {

TEST(StLevelStatTable, ExperienceGrowsAsFiveTimesNTimesNMinusOne) {
    EXPECT_EQ(StLevelStatTable::I().VALUE.Count(), 82);
    for (int id = 1; id <= 81; ++id) {
        const StLevelStat* row = StLevelStatTable::getStLevelStatByID(id);
        ASSERT_NE(row, nullptr) << id;
        EXPECT_EQ(row->id, id);
        // Each level asks 10 * id more than the one before: row 1 holds 0, row 2 holds 10, row 3
        // holds 30.
        EXPECT_EQ(row->Experience, 5 * id * (id - 1)) << id;
    }
    EXPECT_EQ(StLevelStatTable::getStLevelStatByID(80)->Experience, 31600);
    EXPECT_EQ(StLevelStatTable::getStLevelStatByID(81)->Experience, 32400);
}

TEST(StLevelStatTable, EndRowAndMissingIds) {
    // Row 82 exists but leaves the formula, which would give 33210, so the loop above stops at 81.
    const StLevelStat* end = StLevelStatTable::getStLevelStatByID(82);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->Experience, 0);
    for (int id : {83, 0, -1, INT_MIN, INT_MAX})
        EXPECT_EQ(StLevelStatTable::getStLevelStatByID(id), nullptr) << id;
}

TEST(StLevelStatTable, BuiltOnce) {
    EXPECT_EQ(&StLevelStatTable::I(), &StLevelStatTable::I());
    EXPECT_EQ(StLevelStatTable::getStLevelStatByID(5), StLevelStatTable::I().VALUE.Find(5));
}

}  // namespace
}  // namespace game
