/*
 * Holds the Japan area upgrade prices as constants and hands out one row per level. Several
 * upgrades of different length share each row, so a row can price some of them while the others
 * are already finished and show zeros. The rows are added while the single table is being
 * constructed, and the lookup then reaches them through that same instance.
 */
#include "game/data/StJapanUpgradeCostTable.h"

namespace game {

const StJapanUpgradeCostTable& StJapanUpgradeCostTable::I() {
    static const StJapanUpgradeCostTable table;
    return table;
}

// Callers have to handle nullptr for an unknown level, and also check the column they need: level
// 12 exists, yet its CostCusFreq pair is 0 because that upgrade ends at level 11.
const StJapanUpgradeCost* StJapanUpgradeCostTable::getStJapanUpgradeCostByID(int id) {
    return I().VALUE.Find(id);
}

// VALUE is already constructed when this body runs, so load() can add to it directly. The object
// becomes const for users only once construction ends.
StJapanUpgradeCostTable::StJapanUpgradeCostTable() {
    load();
}

// Each row lists 23 numbers matched to the struct's fields by position: the id, five price pairs
// and four decoration triples. Swapping two pairs in the struct would still compile but would give
// each upgrade the other's prices, so the field order and these rows must change together.
void StJapanUpgradeCostTable::load() {
    // id, CostFoodPrice (_Value, _Exp), CostCookingSpeed, CostStall, CostCusFreq, CostQueueCapacity,
    //     CostAreaDecor01, _Lvl, CostAreaDecor02, _Lvl, CostAreaDecor03, _Lvl, CostAreaDecor04, _Lvl
    // clang-format off
    VALUE.Add({1, 0.0f, 0, 0.0f, 0, 0.0f, 0, 0.0f, 0, 0.0f, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    // Decoration 4 has its only paid level here: 1.0 with exponent 5 is 100,000, and it needs
    // player level 20.
    VALUE.Add({2, 5.0f, 2, 5.0f, 2, 1.0f, 3, 1.0f, 3, 1.0f, 3, 2.0f, 3, 5, 1.5f, 4, 10, 5.0f, 4, 15, 1.0f, 5, 20});
    VALUE.Add({3, 1.3f, 3, 1.3f, 3, 2.7f, 3, 2.0f, 3, 2.0f, 3, 4.0f, 3, 5, 1.0f, 5, 10, 5.0f, 5, 15, 0.0f, 0, 0});
    // Last paid level of decoration 3, at 5,000,000; decoration 2 already ended at row 3, and
    // decoration 1 goes on to row 6.
    VALUE.Add({4, 2.7f, 3, 2.6f, 3, 5.5f, 3, 3.0f, 3, 3.0f, 3, 6.0f, 3, 5, 0.0f, 0, 0, 5.0f, 6, 15, 0.0f, 0, 0});
    VALUE.Add({5, 4.9f, 3, 4.5f, 3, 1.0f, 4, 4.0f, 3, 4.0f, 3, 8.0f, 3, 5, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    VALUE.Add({6, 8.3f, 3, 7.5f, 3, 1.7f, 4, 5.0f, 3, 5.0f, 3, 1.0f, 4, 5, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    VALUE.Add({7, 1.4f, 4, 1.2f, 4, 2.9f, 4, 6.0f, 3, 6.0f, 3, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    VALUE.Add({8, 2.3f, 4, 1.9f, 4, 4.8f, 4, 7.0f, 3, 7.0f, 3, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    VALUE.Add({9, 3.7f, 4, 3.02f, 4, 7.9f, 4, 8.0f, 3, 8.0f, 3, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    VALUE.Add({10, 5.87f, 4, 4.7f, 4, 1.28f, 5, 9.0f, 3, 9.0f, 3, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    VALUE.Add({11, 9.42f, 4, 7.3f, 4, 2.09f, 5, 1.0f, 4, 1.0f, 4, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    VALUE.Add({12, 1.5f, 5, 1.129f, 5, 3.38f, 5, 0.0f, 0, 1.1f, 4, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    VALUE.Add({13, 2.41f, 5, 1.744f, 5, 5.28f, 5, 0.0f, 0, 1.2f, 4, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    VALUE.Add({14, 3.85f, 5, 2.692f, 5, 8.87f, 5, 0.0f, 0, 1.3f, 4, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    VALUE.Add({15, 6.15f, 5, 4.151f, 5, 1.4f, 6, 0.0f, 0, 1.4f, 4, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    // Queue capacity is priced up to this row, where 1.5 with exponent 4 is 15,000.
    VALUE.Add({16, 9.814f, 5, 6.398f, 5, 2.3f, 6, 0.0f, 0, 1.5f, 4, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    VALUE.Add({17, 1.6f, 6, 9.858f, 5, 3.8f, 6, 0.0f, 0, 0.0f, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    VALUE.Add({18, 2.5f, 6, 1.5f, 6, 6.1f, 6, 0.0f, 0, 0.0f, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    VALUE.Add({19, 4.0f, 6, 2.3f, 6, 9.8f, 6, 0.0f, 0, 0.0f, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    VALUE.Add({20, 6.4f, 6, 3.17f, 6, 1.6f, 7, 0.0f, 0, 0.0f, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    VALUE.Add({21, 0.0f, 0, 0.0f, 0, 2.6f, 7, 0.0f, 0, 0.0f, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    VALUE.Add({22, 0.0f, 0, 0.0f, 0, 6.72f, 7, 0.0f, 0, 0.0f, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    VALUE.Add({23, 0.0f, 0, 0.0f, 0, 1.087f, 8, 0.0f, 0, 0.0f, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    VALUE.Add({24, 0.0f, 0, 0.0f, 0, 1.757f, 8, 0.0f, 0, 0.0f, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    VALUE.Add({25, 0.0f, 0, 0.0f, 0, 2.8112f, 8, 0.0f, 0, 0.0f, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    // The closing row ends the stall column, the longest one, whose last price is in row 25.
    VALUE.Add({26, 0.0f, 0, 0.0f, 0, 0.0f, 0, 0.0f, 0, 0.0f, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    // clang-format on
}

}  // namespace game
