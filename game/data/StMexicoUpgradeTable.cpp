/*
 * Holds the Mexico area's upgrade values as literals and serves them by level. The first access
 * through I() constructs the one table, whose constructor fills it, and later look-ups reuse it.
 * Columns end at different levels, so a row can carry end markers in some columns and live values
 * in others.
 */
#include "game/data/StMexicoUpgradeTable.h"

namespace game {

const StMexicoUpgradeTable& StMexicoUpgradeTable::I() {
    static const StMexicoUpgradeTable table;
    return table;
}

const StMexicoUpgrade* StMexicoUpgradeTable::getStMexicoUpgradeByID(int id) {
    // Going through I() builds the table if needed. Ids 0 and 27 both give nullptr.
    return I().VALUE.Find(id);
}

StMexicoUpgradeTable::StMexicoUpgradeTable() {
    // Must run once per table: a second pass would add id 1 where RowsById expects 27.
    load();
}

void StMexicoUpgradeTable::load() {
    // id, FoodPrice (_Value, _Exp), CookingSpeed, StallInfo, CustomerSpeed, QueueCapacity, Decor
    // Level 9's food price is 8.5e7, below level 8's; kept as the balance has it.
    // clang-format off
    VALUE.Add({1, 7.5f, 7, 11.0f, {1.0f, 1.0f, 1.0f, 0.0f}, 1.0f, 5, {0.0f, 0.0f, 0.0f, 0.0f}});
    VALUE.Add({2, 1.6f, 8, 10.5f, {1.0f, 1.0f, 1.0f, 0.01f}, 1.1f, 6, {1.0f, 0.1f, 0.1f, 0.1f}});
    // Decoration 4 ends here: its 0 means level 2 was its last, while the other three continue.
    VALUE.Add({3, 2.4f, 8, 10.0f, {1.0f, 1.0f, 1.0f, 0.02f}, 1.2f, 7, {2.0f, 0.2f, 0.2f, 0.0f}});
    VALUE.Add({4, 3.3f, 8, 9.5f, {1.0f, 2.0f, 2.0f, 0.03f}, 1.3f, 8, {3.0f, 0.0f, 0.3f, 0.0f}});
    VALUE.Add({5, 4.2f, 8, 9.0f, {1.0f, 2.0f, 2.0f, 0.04f}, 1.4f, 9, {4.0f, 0.0f, 0.0f, 0.0f}});
    VALUE.Add({6, 5.2f, 8, 8.5f, {1.0f, 2.0f, 2.0f, 0.05f}, 1.5f, 10, {5.0f, 0.0f, 0.0f, 0.0f}});
    // Last row whose Decor may be indexed; its 0 ends decoration 1 after level 6.
    VALUE.Add({7, 6.2f, 8, 8.0f, {2.0f, 3.0f, 2.0f, 0.06f}, 1.6f, 11, {0.0f, 0.0f, 0.0f, 0.0f}});
    VALUE.Add({8, 7.3f, 8, 7.5f, {2.0f, 3.0f, 2.0f, 0.07f}, 1.7f, 12, {}});
    VALUE.Add({9, 8.5f, 8, 7.0f, {2.0f, 3.0f, 2.0f, 0.08f}, 1.8f, 13, {}});
    VALUE.Add({10, 9.7f, 8, 6.5f, {2.0f, 4.0f, 2.0f, 0.09f}, 1.9f, 14, {}});
    // The exponent steps up as the mantissa restarts: 9.7e8 becomes 1.1e9.
    VALUE.Add({11, 1.1f, 9, 6.0f, {2.0f, 4.0f, 2.0f, 0.1f}, 2.0f, 15, {}});
    // Customer speed ends at level 11; this 0 is a marker, not a multiplier.
    VALUE.Add({12, 1.3f, 9, 5.5f, {2.0f, 4.0f, 2.0f, 0.11f}, 0.0f, 16, {}});
    VALUE.Add({13, 1.4f, 9, 5.0f, {3.0f, 5.0f, 3.0f, 0.12f}, 0.0f, 17, {}});
    VALUE.Add({14, 1.6f, 9, 4.5f, {3.0f, 5.0f, 3.0f, 0.13f}, 0.0f, 18, {}});
    VALUE.Add({15, 1.8f, 9, 4.0f, {3.0f, 5.0f, 3.0f, 0.14f}, 0.0f, 19, {}});
    VALUE.Add({16, 2.0f, 9, 3.5f, {3.0f, 6.0f, 4.0f, 0.15f}, 0.0f, 20, {}});
    // Two zeros differ here: the chef count 0 means all chefs, the queue 0 ends that upgrade after
    // level 16.
    VALUE.Add({17, 2.2f, 9, 3.0f, {3.0f, 6.0f, 0.0f, 0.16f}, 0.0f, 0, {}});
    VALUE.Add({18, 2.4f, 9, 2.5f, {3.0f, 7.0f, 0.0f, 0.17f}, 0.0f, 0, {}});
    VALUE.Add({19, 2.7f, 9, 2.0f, {4.0f, 7.0f, 0.0f, 0.18f}, 0.0f, 0, {}});
    VALUE.Add({20, 3.0f, 9, 1.5f, {4.0f, 8.0f, 0.0f, 0.19f}, 0.0f, 0, {}});
    VALUE.Add({21, 0.0f, 0, 0.0f, {4.0f, 8.0f, 0.0f, 0.2f}, 0.0f, 0, {}});
    VALUE.Add({22, 0.0f, 0, 0.0f, {4.0f, 9.0f, 0.0f, 0.21f}, 0.0f, 0, {}});
    VALUE.Add({23, 0.0f, 0, 0.0f, {4.0f, 9.0f, 0.0f, 0.22f}, 0.0f, 0, {}});
    VALUE.Add({24, 0.0f, 0, 0.0f, {4.0f, 10.0f, 0.0f, 0.23f}, 0.0f, 0, {}});
    VALUE.Add({25, 0.0f, 0, 0.0f, {5.0f, 10.0f, 0.0f, 0.24f}, 0.0f, 0, {}});
    // Closes the stall column, so asking for level 25 + 1 finds an empty array.
    VALUE.Add({26, 0.0f, 0, 0.0f, {}, 0.0f, 0, {}});
    // clang-format on
}

}  // namespace game
