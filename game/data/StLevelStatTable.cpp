/*
 * Maps each player level to the total experience at which it begins, using constant rows in a
 * table built on first use. The thresholds are running totals, not amounts per level, so the
 * experience needed for one level is the difference between two neighbouring rows. They rise up to
 * level 81, and a last row with 0 closes the list, so code that walks the rows has to treat that
 * row as the end.
 */
#include "game/data/StLevelStatTable.h"

namespace game {

// Construction happens inside the first call, so even code running during static initialisation of
// another source file gets a filled table.
const StLevelStatTable& StLevelStatTable::I() {
    static const StLevelStatTable table;
    return table;
}

// The id is a level, not an amount of experience; finding the level for a given total means
// comparing it with the Experience of successive rows. Level 0 and levels above 82 give nullptr.
const StLevelStat* StLevelStatTable::getStLevelStatByID(int id) {
    return I().VALUE.Find(id);
}

StLevelStatTable::StLevelStatTable() {
    load();
}

// Row n up to 81 holds 5 * n * (n - 1), so going from level n to n + 1 takes 10 * n experience.
// For level 10 that is 5 * 10 * 9 = 450, and level 11 follows 100 later at 550. An inserted or
// edited threshold must stay above the one before it, or a level would begin before its
// predecessor.
void StLevelStatTable::load() {
    // id, Experience, Earn_Value, Earn_Exp
    // clang-format off
    VALUE.Add({1, 0, 0.0f, 0});
    VALUE.Add({2, 10, 0.0f, 0});
    VALUE.Add({3, 30, 0.0f, 0});
    VALUE.Add({4, 60, 0.0f, 0});
    VALUE.Add({5, 100, 0.0f, 0});
    VALUE.Add({6, 150, 0.0f, 0});
    VALUE.Add({7, 210, 0.0f, 0});
    VALUE.Add({8, 280, 0.0f, 0});
    VALUE.Add({9, 360, 0.0f, 0});
    VALUE.Add({10, 450, 0.0f, 0});
    VALUE.Add({11, 550, 0.0f, 0});
    VALUE.Add({12, 660, 0.0f, 0});
    VALUE.Add({13, 780, 0.0f, 0});
    VALUE.Add({14, 910, 0.0f, 0});
    VALUE.Add({15, 1050, 0.0f, 0});
    VALUE.Add({16, 1200, 0.0f, 0});
    VALUE.Add({17, 1360, 0.0f, 0});
    VALUE.Add({18, 1530, 0.0f, 0});
    VALUE.Add({19, 1710, 0.0f, 0});
    VALUE.Add({20, 1900, 0.0f, 0});
    VALUE.Add({21, 2100, 0.0f, 0});
    VALUE.Add({22, 2310, 0.0f, 0});
    VALUE.Add({23, 2530, 0.0f, 0});
    VALUE.Add({24, 2760, 0.0f, 0});
    VALUE.Add({25, 3000, 0.0f, 0});
    VALUE.Add({26, 3250, 0.0f, 0});
    VALUE.Add({27, 3510, 0.0f, 0});
    VALUE.Add({28, 3780, 0.0f, 0});
    VALUE.Add({29, 4060, 0.0f, 0});
    VALUE.Add({30, 4350, 0.0f, 0});
    VALUE.Add({31, 4650, 0.0f, 0});
    VALUE.Add({32, 4960, 0.0f, 0});
    VALUE.Add({33, 5280, 0.0f, 0});
    VALUE.Add({34, 5610, 0.0f, 0});
    VALUE.Add({35, 5950, 0.0f, 0});
    VALUE.Add({36, 6300, 0.0f, 0});
    VALUE.Add({37, 6660, 0.0f, 0});
    VALUE.Add({38, 7030, 0.0f, 0});
    VALUE.Add({39, 7410, 0.0f, 0});
    VALUE.Add({40, 7800, 0.0f, 0});
    VALUE.Add({41, 8200, 0.0f, 0});
    VALUE.Add({42, 8610, 0.0f, 0});
    VALUE.Add({43, 9030, 0.0f, 0});
    VALUE.Add({44, 9460, 0.0f, 0});
    VALUE.Add({45, 9900, 0.0f, 0});
    VALUE.Add({46, 10350, 0.0f, 0});
    VALUE.Add({47, 10810, 0.0f, 0});
    VALUE.Add({48, 11280, 0.0f, 0});
    VALUE.Add({49, 11760, 0.0f, 0});
    VALUE.Add({50, 12250, 0.0f, 0});
    VALUE.Add({51, 12750, 0.0f, 0});
    VALUE.Add({52, 13260, 0.0f, 0});
    VALUE.Add({53, 13780, 0.0f, 0});
    VALUE.Add({54, 14310, 0.0f, 0});
    VALUE.Add({55, 14850, 0.0f, 0});
    VALUE.Add({56, 15400, 0.0f, 0});
    VALUE.Add({57, 15960, 0.0f, 0});
    VALUE.Add({58, 16530, 0.0f, 0});
    VALUE.Add({59, 17110, 0.0f, 0});
    VALUE.Add({60, 17700, 0.0f, 0});
    VALUE.Add({61, 18300, 0.0f, 0});
    VALUE.Add({62, 18910, 0.0f, 0});
    VALUE.Add({63, 19530, 0.0f, 0});
    VALUE.Add({64, 20160, 0.0f, 0});
    VALUE.Add({65, 20800, 0.0f, 0});
    VALUE.Add({66, 21450, 0.0f, 0});
    VALUE.Add({67, 22110, 0.0f, 0});
    VALUE.Add({68, 22780, 0.0f, 0});
    VALUE.Add({69, 23460, 0.0f, 0});
    VALUE.Add({70, 24150, 0.0f, 0});
    VALUE.Add({71, 24850, 0.0f, 0});
    VALUE.Add({72, 25560, 0.0f, 0});
    VALUE.Add({73, 26280, 0.0f, 0});
    VALUE.Add({74, 27010, 0.0f, 0});
    VALUE.Add({75, 27750, 0.0f, 0});
    VALUE.Add({76, 28500, 0.0f, 0});
    VALUE.Add({77, 29260, 0.0f, 0});
    VALUE.Add({78, 30030, 0.0f, 0});
    VALUE.Add({79, 30810, 0.0f, 0});
    VALUE.Add({80, 31600, 0.0f, 0});
    VALUE.Add({81, 32400, 0.0f, 0});
    // The end mark breaks the rising order. A search for the highest row whose Experience does not
    // exceed the player's total must stop before it, since 0 is below or equal to any non-negative
    // total and would match as level 82.
    VALUE.Add({82, 0, 0.0f, 0});
    // clang-format on
}

}  // namespace game
