/*
 * Keeps the prices of Mexico area upgrades in constant rows and returns the row for a requested
 * level. The first request constructs the one instance and fills it; later requests reuse it.
 * Every price here is the China table's price for the same level and upgrade times 1000, written
 * as the same mantissa with an exponent 3 higher, while the decoration _Lvl numbers are 25 higher.
 * The two tables are filled separately, so a change in one does not reach the other.
 */
#include "game/data/StMexicoUpgradeCostTable.h"

namespace game {

const StMexicoUpgradeCostTable& StMexicoUpgradeCostTable::I() {
    static const StMexicoUpgradeCostTable table;
    return table;
}

// The result is a pointer to const, so callers can read prices but not adjust them. It is nullptr
// for a level outside 1 to 26.
const StMexicoUpgradeCost* StMexicoUpgradeCostTable::getStMexicoUpgradeCostByID(int id) {
    return I().VALUE.Find(id);
}

StMexicoUpgradeCostTable::StMexicoUpgradeCostTable() {
    load();
}

// Amounts reach 1.889e14 in row 25, far beyond a 32-bit integer, so a price must be combined in a
// wider type or kept as mantissa and exponent.
void StMexicoUpgradeCostTable::load() {
    // id, CostFoodPrice (_Value, _Exp), CostCookingSpeed, CostStall, CostCusFreq, CostQueueCapacity,
    //     CostAreaDecor01, _Lvl, CostAreaDecor02, _Lvl, CostAreaDecor03, _Lvl, CostAreaDecor04, _Lvl
    // clang-format off
    VALUE.Add({1, 0.0f, 0, 0.0f, 0, 0.0f, 0, 0.0f, 0, 0.0f, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    // Stall level 2 costs 1.0 with exponent 9, or 1,000,000,000; the decorations carry the _Lvl
    // numbers 55, 60, 65 and 70.
    VALUE.Add({2, 5.0f, 8, 5.0f, 8, 1.0f, 9, 1.0f, 9, 1.0f, 9, 2.0f, 9, 55, 1.5f, 10, 60, 5.0f, 10, 65, 1.0f, 11, 70});
    VALUE.Add({3, 1.3f, 9, 1.3f, 9, 2.7f, 9, 2.0f, 9, 2.0f, 9, 4.0f, 9, 55, 1.0f, 11, 60, 5.0f, 11, 65, 0.0f, 0, 0});
    VALUE.Add({4, 2.7f, 9, 2.6f, 9, 5.5f, 9, 3.0f, 9, 3.0f, 9, 6.0f, 9, 55, 0.0f, 0, 0, 5.0f, 12, 65, 0.0f, 0, 0});
    VALUE.Add({5, 4.9f, 9, 4.5f, 9, 1.0f, 10, 4.0f, 9, 4.0f, 9, 8.0f, 9, 55, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    // Last paid level of decoration 1. Its price moves from 8.0e9 to 1.0e10, and its _Lvl stays at
    // 55 for all of its levels.
    VALUE.Add({6, 8.3f, 9, 7.5f, 9, 1.7f, 10, 5.0f, 9, 5.0f, 9, 1.0f, 10, 55, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    VALUE.Add({7, 1.4f, 10, 1.2f, 10, 2.9f, 10, 6.0f, 9, 6.0f, 9, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    VALUE.Add({8, 2.3f, 10, 1.9f, 10, 4.9f, 10, 7.0f, 9, 7.0f, 9, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    VALUE.Add({9, 3.7f, 10, 3.02f, 10, 8.0f, 10, 8.0f, 9, 8.0f, 9, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    VALUE.Add({10, 5.87f, 10, 4.7f, 10, 1.31f, 11, 9.0f, 9, 9.0f, 9, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    // CostCusFreq ends here at 1.0e10, while CostQueueCapacity has the same price in this row and
    // continues to row 16.
    VALUE.Add({11, 9.42f, 10, 7.3f, 10, 2.14f, 11, 1.0f, 10, 1.0f, 10, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    VALUE.Add({12, 1.5f, 11, 1.129f, 11, 3.48f, 11, 0.0f, 0, 1.1f, 10, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    VALUE.Add({13, 2.41f, 11, 1.744f, 11, 5.66f, 11, 0.0f, 0, 1.2f, 10, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    VALUE.Add({14, 3.85f, 11, 2.692f, 11, 9.19f, 11, 0.0f, 0, 1.3f, 10, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    VALUE.Add({15, 6.15f, 11, 4.151f, 11, 1.5f, 12, 0.0f, 0, 1.4f, 10, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    VALUE.Add({16, 9.814f, 11, 6.398f, 11, 2.4f, 12, 0.0f, 0, 1.5f, 10, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    VALUE.Add({17, 1.6f, 12, 9.858f, 11, 3.9f, 12, 0.0f, 0, 0.0f, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    VALUE.Add({18, 2.5f, 12, 1.5f, 12, 6.4f, 12, 0.0f, 0, 0.0f, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    VALUE.Add({19, 4.0f, 12, 2.3f, 12, 1.04f, 13, 0.0f, 0, 0.0f, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    // The last row with food price and cooking speed prices, 6.4e12 and 3.6e12.
    VALUE.Add({20, 6.4f, 12, 3.6f, 12, 1.7f, 13, 0.0f, 0, 0.0f, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    VALUE.Add({21, 0.0f, 0, 0.0f, 0, 2.7f, 13, 0.0f, 0, 0.0f, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    VALUE.Add({22, 0.0f, 0, 0.0f, 0, 4.42f, 13, 0.0f, 0, 0.0f, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    VALUE.Add({23, 0.0f, 0, 0.0f, 0, 7.18f, 13, 0.0f, 0, 0.0f, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    VALUE.Add({24, 0.0f, 0, 0.0f, 0, 1.164f, 14, 0.0f, 0, 0.0f, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    VALUE.Add({25, 0.0f, 0, 0.0f, 0, 1.889f, 14, 0.0f, 0, 0.0f, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    // Kept so that looking one level past the last stall level still finds a row; its zeros mean
    // the end, not a free upgrade.
    VALUE.Add({26, 0.0f, 0, 0.0f, 0, 0.0f, 0, 0.0f, 0, 0.0f, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    // clang-format on
}

}  // namespace game
