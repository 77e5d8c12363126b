/*
 * Supplies the price of each China area upgrade level from one shared set of constant rows. A
 * lookup by level goes through the accessor, whose first call constructs the table and fills it in
 * the constructor; later calls only search the stored rows. No caller has to load anything first,
 * and the shared object is const, so rows stay as they were filled. A price is split into a
 * mantissa and a decimal exponent, and neither number means anything alone.
 */
#include "game/data/StChinaUpgradeCostTable.h"

namespace game {

// A function-local static is initialised once even when several threads arrive together, so nobody
// gets a half-filled table. load() must not call this accessor, because re-entering the
// initialisation is undefined behaviour.
const StChinaUpgradeCostTable& StChinaUpgradeCostTable::I() {
    static const StChinaUpgradeCostTable table;
    return table;
}

// Ids outside 1 to 26, such as 0 or 27, give nullptr. Level 26 gives a real row of zeros, so a
// non-null result does not prove that a level is for sale.
const StChinaUpgradeCost* StChinaUpgradeCostTable::getStChinaUpgradeCostByID(int id) {
    return I().VALUE.Find(id);
}

StChinaUpgradeCostTable::StChinaUpgradeCostTable() {
    load();
}

void StChinaUpgradeCostTable::load() {
    // id, CostFoodPrice (_Value, _Exp), CostCookingSpeed, CostStall, CostCusFreq, CostQueueCapacity,
    //     CostAreaDecor01, _Lvl, CostAreaDecor02, _Lvl, CostAreaDecor03, _Lvl, CostAreaDecor04, _Lvl
    // clang-format off
    VALUE.Add({1, 0.0f, 0, 0.0f, 0, 0.0f, 0, 0.0f, 0, 0.0f, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    // The first paid level: 5.0 with exponent 5 is 500,000, and decoration 1 costs 2.0 with
    // exponent 6, which is 2,000,000, with 30 as its _Lvl.
    VALUE.Add({2, 5.0f, 5, 5.0f, 5, 1.0f, 6, 1.0f, 6, 1.0f, 6, 2.0f, 6, 30, 1.5f, 7, 35, 5.0f, 7, 40, 1.0f, 8, 45});
    VALUE.Add({3, 1.3f, 6, 1.3f, 6, 2.7f, 6, 2.0f, 6, 2.0f, 6, 4.0f, 6, 30, 1.0f, 8, 35, 5.0f, 8, 40, 0.0f, 0, 0});
    VALUE.Add({4, 2.7f, 6, 2.6f, 6, 5.5f, 6, 3.0f, 6, 3.0f, 6, 6.0f, 6, 30, 0.0f, 0, 0, 5.0f, 9, 40, 0.0f, 0, 0});
    VALUE.Add({5, 4.9f, 6, 4.5f, 6, 1.0f, 7, 4.0f, 6, 4.0f, 6, 8.0f, 6, 30, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    VALUE.Add({6, 8.3f, 6, 7.5f, 6, 1.7f, 7, 5.0f, 6, 5.0f, 6, 1.0f, 7, 30, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    VALUE.Add({7, 1.4f, 7, 1.2f, 7, 2.9f, 7, 6.0f, 6, 6.0f, 6, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    VALUE.Add({8, 2.3f, 7, 1.9f, 7, 4.9f, 7, 7.0f, 6, 7.0f, 6, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    VALUE.Add({9, 3.7f, 7, 3.02f, 7, 8.0f, 7, 8.0f, 6, 8.0f, 6, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    // The stall price goes from 8.0e7 to 1.31e8 here, so its mantissa falls while the price rises;
    // compare whole amounts, not mantissas.
    VALUE.Add({10, 5.87f, 7, 4.7f, 7, 1.31f, 8, 9.0f, 6, 9.0f, 6, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    VALUE.Add({11, 9.42f, 7, 7.3f, 7, 2.14f, 8, 1.0f, 7, 1.0f, 7, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    VALUE.Add({12, 1.5f, 8, 1.129f, 8, 3.48f, 8, 0.0f, 0, 1.1f, 7, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    VALUE.Add({13, 2.41f, 8, 1.744f, 8, 5.66f, 8, 0.0f, 0, 1.2f, 7, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    VALUE.Add({14, 3.85f, 8, 2.692f, 8, 9.19f, 8, 0.0f, 0, 1.3f, 7, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    VALUE.Add({15, 6.15f, 8, 4.151f, 8, 1.5f, 9, 0.0f, 0, 1.4f, 7, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    VALUE.Add({16, 9.814f, 8, 6.398f, 8, 2.4f, 9, 0.0f, 0, 1.5f, 7, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    VALUE.Add({17, 1.6f, 9, 9.858f, 8, 3.9f, 9, 0.0f, 0, 0.0f, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    VALUE.Add({18, 2.5f, 9, 1.5f, 9, 6.4f, 9, 0.0f, 0, 0.0f, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    VALUE.Add({19, 4.0f, 9, 2.3f, 9, 1.04f, 10, 0.0f, 0, 0.0f, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    VALUE.Add({20, 6.4f, 9, 3.6f, 9, 1.7f, 10, 0.0f, 0, 0.0f, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    // Food price and cooking speed end at level 20, so from here to row 25 only the stall has a
    // price.
    VALUE.Add({21, 0.0f, 0, 0.0f, 0, 2.7f, 10, 0.0f, 0, 0.0f, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    VALUE.Add({22, 0.0f, 0, 0.0f, 0, 4.42f, 10, 0.0f, 0, 0.0f, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    VALUE.Add({23, 0.0f, 0, 0.0f, 0, 7.18f, 10, 0.0f, 0, 0.0f, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    VALUE.Add({24, 0.0f, 0, 0.0f, 0, 1.164f, 11, 0.0f, 0, 0.0f, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    VALUE.Add({25, 0.0f, 0, 0.0f, 0, 1.889f, 11, 0.0f, 0, 0.0f, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    VALUE.Add({26, 0.0f, 0, 0.0f, 0, 0.0f, 0, 0.0f, 0, 0.0f, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0});
    // clang-format on
}

}  // namespace game
