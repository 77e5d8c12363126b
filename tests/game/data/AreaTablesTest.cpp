/*
 * Checks the upgrade and cost tables of the three areas cell by cell, by formula, by comparison
 * between areas and by trend. Small wrappers turn each table's look-up into a function from id to
 * row, and templates take those functions so that the same checks run on three unrelated row
 * types. Japan is the base of the chain: China's costs are compared with Japan's and Mexico's with
 * China's, so changing a Japan price can also fail China's test. Spot cells tie the chain to
 * absolute values, without which all the areas could drift together unnoticed.
 */
#include <gtest/gtest.h>

#include <climits>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/data/StChinaUpgradeCostTable.h"
#include "game/data/StChinaUpgradeTable.h"
#include "game/data/StJapanUpgradeCostTable.h"
#include "game/data/StJapanUpgradeTable.h"
#include "game/data/StMexicoUpgradeCostTable.h"
#include "game/data/StMexicoUpgradeTable.h"
#include "game/economy/IdleNumber.h"
#include "ColumnTrend.h"

namespace game {
namespace {

// The exact comparisons with literals such as 8.5f below hold only while the mantissas are stored
// as float; a double column would make many of them fail.
static_assert(std::is_same_v<decltype(StMexicoUpgrade::FoodPrice_Value), float>);
static_assert(std::is_same_v<decltype(StChinaUpgradeCost::CostStall_Value), float>);

// Dereferences the look-up directly, so the id must be one that has a row, 1 to 26. Missing ids
// are tested on the pointer itself in MissingIds.
const StJapanUpgrade& Japan(int id) {
    return *StJapanUpgradeTable::getStJapanUpgradeByID(id);
}
const StChinaUpgrade& China(int id) {
    return *StChinaUpgradeTable::getStChinaUpgradeByID(id);
}
const StMexicoUpgrade& Mexico(int id) {
    return *StMexicoUpgradeTable::getStMexicoUpgradeByID(id);
}

// Checks the columns the three areas share, reading rows through `row(id)`.
template <class RowOf>
void ExpectSharedColumns(RowOf row, bool allChefsFromLevel17) {
    for (int id = 1; id <= 26; ++id) {
        ASSERT_NE(&row(id), nullptr) << id;
        const auto& r = row(id);
        EXPECT_EQ(r.id, id);
        const int k = id - 1;
        // Falls by 0.5 a level: id 1 gives 11.0, id 20 gives 11.0 - 0.5 * 19 = 1.5, and from id 21
        // the cell is 0.
        EXPECT_FLOAT_EQ(r.CookingSpeed, id <= 20 ? static_cast<float>(11.0 - 0.5 * k) : 0.0f) << id;
        // Id 11 is the last, with 1.0 + 0.1 * 10 = 2.0.
        EXPECT_FLOAT_EQ(r.CustomerSpeed, id <= 11 ? static_cast<float>(1.0 + 0.1 * k) : 0.0f) << id;
        EXPECT_EQ(r.QueueCapacity, id <= 16 ? id + 4 : 0) << id;
        EXPECT_EQ(r.Decor.size(), id <= 7 ? 4u : 0u) << id;
        if (id <= 25) {
            ASSERT_EQ(r.StallInfo.size(), 4u) << id;
            // Japan's row serves as the reference, so when the row under test is Japan itself
            // these comparisons hold trivially. Its own values are fixed by the 0.01 formula below
            // and by the literal rows in SharedColumns.
            const auto& japan = Japan(id).StallInfo;
            EXPECT_EQ(r.StallInfo[0], japan[0]);
            EXPECT_EQ(r.StallInfo[1], japan[1]);
            // Up to level 16 the areas agree on this element; from 17 on China and Mexico hold 0
            // where Japan keeps its own number.
            EXPECT_EQ(r.StallInfo[2], allChefsFromLevel17 && id >= 17 ? 0.0f : japan[2]) << id;
            EXPECT_EQ(r.StallInfo[3], japan[3]);
            EXPECT_FLOAT_EQ(r.StallInfo[3], static_cast<float>(0.01 * k)) << id;
        } else {
            EXPECT_TRUE(r.StallInfo.empty());
        }
        EXPECT_EQ(r.Decor, Japan(id).Decor);
        // The price column stops at level 20 although rows go on to 26 for the stall column.
        if (id > 20) {
            EXPECT_EQ(r.FoodPrice_Value, 0.0f) << id;
        }
    }
    EXPECT_EQ(row(1).Decor, (std::vector<float>{0.0f, 0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(row(2).Decor, (std::vector<float>{1.0f, 0.1f, 0.1f, 0.1f}));
    // Decoration k ends after its last level.
    const int lastLevel[] = {6, 3, 4, 2};
    for (int d = 0; d < 4; ++d) {
        for (int id = 2; id <= lastLevel[d]; ++id) EXPECT_GT(row(id).Decor[d], 0.0f) << d << " " << id;
        EXPECT_EQ(row(lastLevel[d] + 1).Decor[d], 0.0f) << d;
    }
}

TEST(AreaUpgradeTables, SharedColumns) {
    EXPECT_EQ(StJapanUpgradeTable::I().VALUE.Count(), 26);
    EXPECT_EQ(StChinaUpgradeTable::I().VALUE.Count(), 26);
    EXPECT_EQ(StMexicoUpgradeTable::I().VALUE.Count(), 26);
    ExpectSharedColumns(Japan, false);
    ExpectSharedColumns(China, true);
    ExpectSharedColumns(Mexico, true);
    EXPECT_EQ(Japan(25).StallInfo, (std::vector<float>{5.0f, 10.0f, 4.0f, 0.24f}));
    EXPECT_EQ(Japan(17).StallInfo, (std::vector<float>{3.0f, 6.0f, 4.0f, 0.16f}));
    EXPECT_EQ(China(17).StallInfo, (std::vector<float>{3.0f, 6.0f, 0.0f, 0.16f}));  // 0 chefs: all of them
    EXPECT_EQ(Mexico(16).StallInfo, (std::vector<float>{3.0f, 6.0f, 4.0f, 0.15f}));
}

TEST(AreaUpgradeTables, FoodPrices) {
    // Starts at 2 because each level is compared with the one before. The comparison goes through
    // IdleNumber since mantissas alone mislead: Japan's level 1 is 100 with exponent 0 and level 8
    // is 1.0 with exponent 3, a smaller mantissa but a larger amount.
    for (int id = 2; id <= 20; ++id) {
        EXPECT_TRUE(IdleNumber(Japan(id).FoodPrice_Value, Japan(id).FoodPrice_Exp) >
                    IdleNumber(Japan(id - 1).FoodPrice_Value, Japan(id - 1).FoodPrice_Exp))
            << id;
        EXPECT_TRUE(IdleNumber(China(id).FoodPrice_Value, China(id).FoodPrice_Exp) >
                    IdleNumber(China(id - 1).FoodPrice_Value, China(id - 1).FoodPrice_Exp))
            << id;
    }
    // Mexico: China's mantissas three exponents up (level 9 once read 8.5e7, below level 8).
    for (int id = 1; id <= 26; ++id) {
        EXPECT_EQ(Mexico(id).FoodPrice_Value, China(id).FoodPrice_Value) << id;
        // The shift of 3 applies to filled cells only. China's level 20 is 3.0e6, so Mexico's must
        // be 3.0e9, while from level 21 both the mantissa and the exponent are 0.
        EXPECT_EQ(Mexico(id).FoodPrice_Exp, id <= 20 ? China(id).FoodPrice_Exp + 3 : 0) << id;
    }
    EXPECT_EQ(std::pair(Mexico(9).FoodPrice_Value, Mexico(9).FoodPrice_Exp), std::pair(8.5f, 8));
    EXPECT_EQ(std::pair(Japan(1).FoodPrice_Value, Japan(1).FoodPrice_Exp), std::pair(100.0f, 0));
    EXPECT_EQ(std::pair(Japan(8).FoodPrice_Value, Japan(8).FoodPrice_Exp), std::pair(1.0f, 3));
    EXPECT_EQ(std::pair(Japan(20).FoodPrice_Value, Japan(20).FoodPrice_Exp), std::pair(6.3f, 3));
    EXPECT_EQ(std::pair(China(1).FoodPrice_Value, China(1).FoodPrice_Exp), std::pair(7.5f, 4));
    EXPECT_EQ(std::pair(China(20).FoodPrice_Value, China(20).FoodPrice_Exp), std::pair(3.0f, 6));
    EXPECT_EQ(std::pair(Mexico(8).FoodPrice_Value, Mexico(8).FoodPrice_Exp), std::pair(7.3f, 8));
}

TEST(AreaUpgradeTables, MissingIds) {
    // 0 and 27 are the ids just outside the rows. The two extremes catch a look-up that does
    // arithmetic on the id before checking its range, as INT_MIN - 1 would overflow.
    for (int id : {0, 27, -1, INT_MIN, INT_MAX}) {
        EXPECT_EQ(StJapanUpgradeTable::getStJapanUpgradeByID(id), nullptr);
        EXPECT_EQ(StChinaUpgradeTable::getStChinaUpgradeByID(id), nullptr);
        EXPECT_EQ(StMexicoUpgradeTable::getStMexicoUpgradeByID(id), nullptr);
        EXPECT_EQ(StJapanUpgradeCostTable::getStJapanUpgradeCostByID(id), nullptr);
        EXPECT_EQ(StChinaUpgradeCostTable::getStChinaUpgradeCostByID(id), nullptr);
        EXPECT_EQ(StMexicoUpgradeCostTable::getStMexicoUpgradeCostByID(id), nullptr);
    }
}

// The amounts of a cost row in field order, then the four decoration level requirements.
template <class Cost>
std::vector<std::pair<float, int>> Amounts(const Cost& r) {
    // The order of this list is a contract: the column numbers, the lastLevel array and the
    // skipped cells in the tests below all index into it. Columns 0 to 4 are the plain upgrades
    // and 5 to 8 the decorations.
    return {{r.CostFoodPrice_Value, r.CostFoodPrice_Exp},
            {r.CostCookingSpeed_Value, r.CostCookingSpeed_Exp},
            {r.CostStall_Value, r.CostStall_Exp},
            {r.CostCusFreq_Value, r.CostCusFreq_Exp},
            {r.CostQueueCapacity_Value, r.CostQueueCapacity_Exp},
            {r.CostAreaDecor01_Value, r.CostAreaDecor01_Exp},
            {r.CostAreaDecor02_Value, r.CostAreaDecor02_Exp},
            {r.CostAreaDecor03_Value, r.CostAreaDecor03_Exp},
            {r.CostAreaDecor04_Value, r.CostAreaDecor04_Exp}};
}
template <class Cost>
std::vector<int> DecorLevels(const Cost& r) {
    // Entry d belongs to amount column d + 5.
    return {r.CostAreaDecor01_Lvl, r.CostAreaDecor02_Lvl, r.CostAreaDecor03_Lvl, r.CostAreaDecor04_Lvl};
}

const StJapanUpgradeCost& JapanCost(int id) {
    return *StJapanUpgradeCostTable::getStJapanUpgradeCostByID(id);
}
const StChinaUpgradeCost& ChinaCost(int id) {
    return *StChinaUpgradeCostTable::getStChinaUpgradeCostByID(id);
}
const StMexicoUpgradeCost& MexicoCost(int id) {
    return *StMexicoUpgradeCostTable::getStMexicoUpgradeCostByID(id);
}

constexpr int kFoodPrice = 0, kCookingSpeed = 1, kStall = 2;

TEST(AreaUpgradeCostTables, JapanColumnsCostSomethingExactlyOnTheirLevels) {
    EXPECT_EQ(StJapanUpgradeCostTable::I().VALUE.Count(), 26);
    // Last paid level of each column in the order of Amounts, followed by the level each
    // decoration requires.
    const int lastLevel[] = {20, 20, 25, 11, 16, 6, 3, 4, 2};
    const int decorLevel[] = {5, 10, 15, 20};
    for (int id = 1; id <= 26; ++id) {
        const auto amounts = Amounts(JapanCost(id));
        const auto levels = DecorLevels(JapanCost(id));
        EXPECT_EQ(JapanCost(id).id, id);
        for (int c = 0; c < 9; ++c) {
            // Row 1 costs nothing in any column, so the paid range starts at 2. For the food
            // price, row 20 must be above zero and row 21 must be zero.
            const bool paid = id >= 2 && id <= lastLevel[c];
            EXPECT_EQ(amounts[c].first > 0.0f, paid) << "column " << c << " row " << id;
            if (!paid) {
                // An unpaid cell must have a zero exponent too, so that it reads as a plain 0
                // pair.
                EXPECT_EQ(amounts[c].second, 0);
            }
            if (c >= 5) {
                // Column 7, for example, is the third decoration: levels[2] must be 15 on rows 2
                // to 4 and 0 elsewhere.
                EXPECT_EQ(levels[c - 5], paid ? decorLevel[c - 5] : 0) << "decor " << c - 4 << " row " << id;
            }
        }
    }
}

TEST(AreaUpgradeCostTables, ChinaIsJapanThreeExponentsUpWithItsOwnStallAndLastCookingPrice) {
    EXPECT_EQ(StChinaUpgradeCostTable::I().VALUE.Count(), 26);
    for (int id = 1; id <= 26; ++id) {
        const auto japan = Amounts(JapanCost(id));
        const auto china = Amounts(ChinaCost(id));
        for (int c = 0; c < 9; ++c) {
            // The cells where China departs from Japan. Cooking speed at level 20 would be 3.17e9
            // by the rule but is 3.6e9, and the stall column has its own prices from level 8. The
            // literals after the loop cover a sample of them.
            if ((c == kStall && id >= 8) || (c == kCookingSpeed && id == 20)) continue;
            EXPECT_EQ(china[c].first, japan[c].first) << "column " << c << " row " << id;
            // Empty cells keep exponent 0 and are not shifted, so the expected value depends on
            // Japan's mantissa being above zero.
            EXPECT_EQ(china[c].second, japan[c].first > 0.0f ? japan[c].second + 3 : 0) << c << " " << id;
        }
        for (int d = 0; d < 4; ++d) {
            const int japanLevel = DecorLevels(JapanCost(id))[d];
            // A requirement moves up by 25 from one area to the next, and 0 stays 0 because it
            // means that the row has none. The first decoration goes from 5 in Japan to 30 here
            // and 55 in Mexico.
            EXPECT_EQ(DecorLevels(ChinaCost(id))[d], japanLevel ? japanLevel + 25 : 0) << d << " " << id;
        }
    }
    EXPECT_EQ(Amounts(ChinaCost(20))[kCookingSpeed], std::pair(3.6f, 9));
    EXPECT_EQ(Amounts(ChinaCost(7))[kStall], std::pair(2.9f, 7));
    EXPECT_EQ(Amounts(ChinaCost(8))[kStall], std::pair(4.9f, 7));
    EXPECT_EQ(Amounts(ChinaCost(21))[kStall], std::pair(2.7f, 10));
    EXPECT_EQ(Amounts(ChinaCost(25))[kStall], std::pair(1.889f, 11));
    EXPECT_EQ(Amounts(ChinaCost(26))[kStall], std::pair(0.0f, 0));
}

TEST(AreaUpgradeCostTables, MexicoIsChinaThreeExponentsUp) {
    EXPECT_EQ(StMexicoUpgradeCostTable::I().VALUE.Count(), 26);
    // No cell is skipped here, unlike in China's test: China's own stall prices and its last
    // cooking price carry over to Mexico as well, so 1.889e11 at level 25 becomes 1.889e14.
    for (int id = 1; id <= 26; ++id) {
        const auto china = Amounts(ChinaCost(id));
        const auto mexico = Amounts(MexicoCost(id));
        for (int c = 0; c < 9; ++c) {
            EXPECT_EQ(mexico[c].first, china[c].first) << "column " << c << " row " << id;
            EXPECT_EQ(mexico[c].second, china[c].first > 0.0f ? china[c].second + 3 : 0) << c << " " << id;
        }
        for (int d = 0; d < 4; ++d) {
            const int chinaLevel = DecorLevels(ChinaCost(id))[d];
            EXPECT_EQ(DecorLevels(MexicoCost(id))[d], chinaLevel ? chinaLevel + 25 : 0) << d << " " << id;
        }
    }
    // Japan's 5, 10, 15 and 20 with 25 added twice.
    EXPECT_EQ(DecorLevels(MexicoCost(2)), (std::vector<int>{55, 60, 65, 70}));
    EXPECT_EQ(Amounts(MexicoCost(25))[kStall], std::pair(1.889f, 14));
}

// Every column of the three areas' tables follows a smooth trend: no cell sits far off both neighbours.
template <class Row, class Cost>
void ExpectNoCellOffTrend(const char* area, Row row, Cost cost) {
    // The nine cost columns come first, in the order of Amounts, then food price, cooking speed,
    // customer speed and queue size as columns 9 to 12. A failure prints this number.
    std::vector<std::vector<double>> columns(9 + 4);
    // Rows are pushed from id 1 upward, so the 1-based positions that LevelsOffTrend returns are
    // level ids.
    for (int id = 1; id <= 26; ++id) {
        const auto amounts = Amounts(cost(id));
        for (std::size_t c = 0; c < amounts.size(); ++c)
            columns[c].push_back(IdleNumber(amounts[c].first, amounts[c].second).getValue());
        const auto& r = row(id);
        columns[9].push_back(IdleNumber(r.FoodPrice_Value, r.FoodPrice_Exp).getValue());
        columns[10].push_back(r.CookingSpeed);
        columns[11].push_back(r.CustomerSpeed);
        columns[12].push_back(r.QueueCapacity);
    }
    // Zero cells are passed over by LevelsOffTrend, so free first rows and the empty ends of
    // columns raise nothing. The first and last row have one neighbour each and are not judged
    // either.
    for (std::size_t c = 0; c < columns.size(); ++c)
        EXPECT_EQ(test::LevelsOffTrend(columns[c]), std::vector<int>{}) << area << " column " << c;
}

TEST(AreaTables, NoCellBreaksItsColumnsTrend) {
    ExpectNoCellOffTrend("Japan", Japan, JapanCost);
    ExpectNoCellOffTrend("China", China, ChinaCost);
    ExpectNoCellOffTrend("Mexico", Mexico, MexicoCost);
}

TEST(AreaUpgradeCostTables, JapanSpotCells) {
    // Row 1 must equal a default-constructed row in its amounts, meaning that nothing is charged
    // at the first level.
    EXPECT_EQ(Amounts(JapanCost(1)), Amounts(StJapanUpgradeCost{}));
    EXPECT_EQ(Amounts(JapanCost(2))[kFoodPrice], std::pair(5.0f, 2));
    EXPECT_EQ(Amounts(JapanCost(16))[kFoodPrice], std::pair(9.814f, 5));
    EXPECT_EQ(Amounts(JapanCost(20))[kCookingSpeed], std::pair(3.17f, 6));
    EXPECT_EQ(Amounts(JapanCost(25))[kStall], std::pair(2.8112f, 8));
    EXPECT_EQ(Amounts(JapanCost(11))[3], std::pair(1.0f, 4));  // customer speed
    EXPECT_EQ(Amounts(JapanCost(16))[4], std::pair(1.5f, 4));  // queue size
    EXPECT_EQ(Amounts(JapanCost(4))[7], std::pair(5.0f, 6));   // decoration 3
    EXPECT_EQ(Amounts(JapanCost(2))[8], std::pair(1.0f, 5));   // decoration 4
}

}  // namespace
}  // namespace game
