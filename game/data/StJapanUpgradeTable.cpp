/*
 * Gives the values that Japan area upgrades have at each level, as constant rows in one lazily
 * built table. Each upgrade reads its own column of the row for its own level, so one area may use
 * several different rows at once. Columns end at different levels, and the remaining rows hold 0
 * or an empty list there.
 */
#include "game/data/StJapanUpgradeTable.h"

namespace game {

const StJapanUpgradeTable& StJapanUpgradeTable::I() {
    static const StJapanUpgradeTable table;
    return table;
}

// The row is found by level alone; whether the wanted column still has a value at that level is
// left to the caller.
const StJapanUpgrade* StJapanUpgradeTable::getStJapanUpgradeByID(int id) {
    return I().VALUE.Find(id);
}

StJapanUpgradeTable::StJapanUpgradeTable() {
    load();
}

void StJapanUpgradeTable::load() {
    // id, FoodPrice (_Value, _Exp), CookingSpeed, StallInfo, CustomerSpeed, QueueCapacity, Decor
    // clang-format off
    VALUE.Add({1, 100.0f, 0, 11.0f, {1.0f, 1.0f, 1.0f, 0.0f}, 1.0f, 5, {0.0f, 0.0f, 0.0f, 0.0f}});
    VALUE.Add({2, 210.0f, 0, 10.5f, {1.0f, 1.0f, 1.0f, 0.01f}, 1.1f, 6, {1.0f, 0.1f, 0.1f, 0.1f}});
    VALUE.Add({3, 326.0f, 0, 10.0f, {1.0f, 1.0f, 1.0f, 0.02f}, 1.2f, 7, {2.0f, 0.2f, 0.2f, 0.0f}});
    VALUE.Add({4, 449.0f, 0, 9.5f, {1.0f, 2.0f, 2.0f, 0.03f}, 1.3f, 8, {3.0f, 0.0f, 0.3f, 0.0f}});
    VALUE.Add({5, 580.0f, 0, 9.0f, {1.0f, 2.0f, 2.0f, 0.04f}, 1.4f, 9, {4.0f, 0.0f, 0.0f, 0.0f}});
    VALUE.Add({6, 720.0f, 0, 8.5f, {1.0f, 2.0f, 2.0f, 0.05f}, 1.5f, 10, {5.0f, 0.0f, 0.0f, 0.0f}});
    VALUE.Add({7, 870.0f, 0, 8.0f, {2.0f, 3.0f, 2.0f, 0.06f}, 1.6f, 11, {0.0f, 0.0f, 0.0f, 0.0f}});
    // The price changes notation here, from 870 with exponent 0 to 1.0 with exponent 3, which is
    // 1000. Decor is empty from this row on, so its size must be checked before indexing; row 7
    // still has four zeros.
    VALUE.Add({8, 1.0f, 3, 7.5f, {2.0f, 3.0f, 2.0f, 0.07f}, 1.7f, 12, {}});
    VALUE.Add({9, 1.2f, 3, 7.0f, {2.0f, 3.0f, 2.0f, 0.08f}, 1.8f, 13, {}});
    VALUE.Add({10, 1.4f, 3, 6.5f, {2.0f, 4.0f, 2.0f, 0.09f}, 1.9f, 14, {}});
    VALUE.Add({11, 1.6f, 3, 6.0f, {2.0f, 4.0f, 2.0f, 0.1f}, 2.0f, 15, {}});
    // CustomerSpeed ended at 2.0 in row 11; the 0.0 from here on is an end mark, not a speed to
    // apply.
    VALUE.Add({12, 2.3f, 3, 5.5f, {2.0f, 4.0f, 2.0f, 0.11f}, 0.0f, 16, {}});
    VALUE.Add({13, 2.5f, 3, 5.0f, {3.0f, 5.0f, 3.0f, 0.12f}, 0.0f, 17, {}});
    VALUE.Add({14, 2.9f, 3, 4.5f, {3.0f, 5.0f, 3.0f, 0.13f}, 0.0f, 18, {}});
    VALUE.Add({15, 3.2f, 3, 4.0f, {3.0f, 5.0f, 3.0f, 0.14f}, 0.0f, 19, {}});
    VALUE.Add({16, 3.5f, 3, 3.5f, {3.0f, 6.0f, 4.0f, 0.15f}, 0.0f, 20, {}});
    VALUE.Add({17, 4.7f, 3, 3.0f, {3.0f, 6.0f, 4.0f, 0.16f}, 0.0f, 0, {}});
    VALUE.Add({18, 5.2f, 3, 2.5f, {3.0f, 7.0f, 4.0f, 0.17f}, 0.0f, 0, {}});
    VALUE.Add({19, 5.7f, 3, 2.0f, {4.0f, 7.0f, 4.0f, 0.18f}, 0.0f, 0, {}});
    VALUE.Add({20, 6.3f, 3, 1.5f, {4.0f, 8.0f, 4.0f, 0.19f}, 0.0f, 0, {}});
    VALUE.Add({21, 0.0f, 0, 0.0f, {4.0f, 8.0f, 4.0f, 0.2f}, 0.0f, 0, {}});
    VALUE.Add({22, 0.0f, 0, 0.0f, {4.0f, 9.0f, 4.0f, 0.21f}, 0.0f, 0, {}});
    VALUE.Add({23, 0.0f, 0, 0.0f, {4.0f, 9.0f, 4.0f, 0.22f}, 0.0f, 0, {}});
    VALUE.Add({24, 0.0f, 0, 0.0f, {4.0f, 10.0f, 4.0f, 0.23f}, 0.0f, 0, {}});
    VALUE.Add({25, 0.0f, 0, 0.0f, {5.0f, 10.0f, 4.0f, 0.24f}, 0.0f, 0, {}});
    VALUE.Add({26, 0.0f, 0, 0.0f, {}, 0.0f, 0, {}});
    // clang-format on
}

}  // namespace game
