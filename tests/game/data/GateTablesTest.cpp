/*
 * Checks the gate's upgrade table, with 48 rows, and its cost table, with 49, against column
 * formulas, last levels, single cells and a smoothness test. Gate and GateCost fetch a row by id
 * for the tests, and Amounts flattens a cost row into a list so that a loop can walk its columns.
 * The columns end at different levels, and past its end a column holds zeros or an empty array.
 * These ends are repeated in several tests, so lengthening a column means updating each lastLevel
 * list and the matching conditions on id.
 */
#include <gtest/gtest.h>

#include <climits>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/data/StGateUpgradeCostTable.h"
#include "game/data/StGateUpgradeTable.h"
#include "game/economy/IdleNumber.h"
#include "ColumnTrend.h"

namespace game {
namespace {

// Mantissas are stored as float, which the comparisons with float literals and the float pointers
// to members further down depend on.
static_assert(std::is_same_v<decltype(StGateUpgrade::Booth01Price_Value), float>);
static_assert(std::is_same_v<decltype(StGateUpgradeCost::CostBooth02CdTime_Value), float>);

// EXPECT is used because ASSERT returns without a value and so cannot compile in a function that
// returns a reference. It names the bad id but does not stop, so the id must be one that has a
// row.
const StGateUpgrade& Gate(int id) {
    const StGateUpgrade* row = StGateUpgradeTable::getStGateUpgradeByID(id);
    EXPECT_NE(row, nullptr) << id;
    return *row;
}

const StGateUpgradeCost& GateCost(int id) {
    const StGateUpgradeCost* row = StGateUpgradeCostTable::getStGateUpgradeCostByID(id);
    EXPECT_NE(row, nullptr) << id;
    return *row;
}

// Compares the stored pair and not the amount it stands for: 10 with exponent 2 would fail against
// 1 with exponent 3.
void ExpectAmount(float value, int exp, float expectedValue, int expectedExp) {
    EXPECT_FLOAT_EQ(value, expectedValue);
    EXPECT_EQ(exp, expectedExp);
}

TEST(StGateUpgradeTable, ArrayColumnsFollowTheirRulesAndEnd) {
    EXPECT_EQ(StGateUpgradeTable::I().VALUE.Count(), 48);
    for (int id = 1; id <= 48; ++id) {
        const StGateUpgrade& row = Gate(id);
        EXPECT_EQ(row.id, id);
        const int k = id - 1;
        if (id <= 21) {
            ASSERT_EQ(row.CarFrequency.size(), 2u) << id;
            EXPECT_EQ(row.CarFrequency[0], 1.0f);
            // Level 1 has no level before it to compare with. From 2 on the second element must
            // fall at each step, from 10.0 at level 1 to 2.5 at level 21.
            if (id > 1) {
                EXPECT_LT(row.CarFrequency[1], Gate(id - 1).CarFrequency[1]) << id;
            }
            // Levels run in three blocks of seven. The first element is the block, the second
            // counts 3 to 9 within it, and the third is twice the second less one. Level 7 gives
            // 1, 9, 17, level 8 starts again at 2, 3, 5, and level 15 has k = 14 and gives 3, 3,
            // 5.
            EXPECT_EQ(row.BoothInfo, (std::vector<int>{1 + k / 7, 3 + k % 7, 2 * (3 + k % 7) - 1})) << id;
        } else {
            EXPECT_TRUE(row.CarFrequency.empty()) << id;
            EXPECT_TRUE(row.BoothInfo.empty()) << id;
        }
        if (id <= 8) {
            // ASSERT stops the test here, because the next line indexes both elements.
            ASSERT_EQ(row.MinMaxCustomer.size(), 2u) << id;
            EXPECT_LE(row.MinMaxCustomer[0], row.MinMaxCustomer[1]);
        } else {
            EXPECT_TRUE(row.MinMaxCustomer.empty()) << id;
        }
        EXPECT_EQ(row.Decor.size(), id <= 7 ? 3u : 0u) << id;
        // Falls by 0.1 a level to 5.0 - 0.1 * 38 = 1.2 at level 39, and is 0 from level 40.
        EXPECT_FLOAT_EQ(row.BoothCdTime, id <= 39 ? static_cast<float>(5.0 - 0.1 * k) : 0.0f) << id;
    }
}

TEST(StGateUpgradeTable, SpotCells) {
    EXPECT_EQ(Gate(1).CarFrequency, (std::vector<float>{1.0f, 10.0f}));
    EXPECT_EQ(Gate(21).CarFrequency, (std::vector<float>{1.0f, 2.5f}));
    EXPECT_EQ(Gate(4).MinMaxCustomer, (std::vector<int>{5, 16}));
    EXPECT_EQ(Gate(8).MinMaxCustomer, (std::vector<int>{8, 45}));
    EXPECT_EQ(Gate(15).BoothInfo, (std::vector<int>{3, 3, 5}));
    EXPECT_FLOAT_EQ(Gate(39).BoothCdTime, 1.2f);
    EXPECT_EQ(Gate(7).Decor, (std::vector<float>{0.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(Gate(8).Decor.empty());
    // The middle decoration has already ended at level 3 while the other two are still on their
    // last levels, so a zero can stand between filled cells.
    EXPECT_EQ(Gate(4).Decor, (std::vector<float>{0.1f, 0.0f, 0.3f}));
    ExpectAmount(Gate(20).Booth01Price_Value, Gate(20).Booth01Price_Exp, 1.0f, 3);
    ExpectAmount(Gate(21).Booth01Price_Value, Gate(21).Booth01Price_Exp, 1.43f, 4);
    ExpectAmount(Gate(47).Booth01Price_Value, Gate(47).Booth01Price_Exp, 2.79f, 6);
    ExpectAmount(Gate(41).Booth02Price_Value, Gate(41).Booth02Price_Exp, 1.79f, 7);
    ExpectAmount(Gate(36).Booth03Price_Value, Gate(36).Booth03Price_Exp, 4.761f, 5);
}

TEST(StGateUpgradeTable, TicketPricesRiseToTheirLastLevelThenEnd) {
    // Pointers to members let one loop read three differently named columns; row.*booth.value
    // picks the column of the current booth.
    struct Booth {
        float StGateUpgrade::*value;
        int StGateUpgrade::*exp;
        int lastLevel;
    };
    const Booth booths[] = {{&StGateUpgrade::Booth01Price_Value, &StGateUpgrade::Booth01Price_Exp, 47},
                            {&StGateUpgrade::Booth02Price_Value, &StGateUpgrade::Booth02Price_Exp, 42},
                            {&StGateUpgrade::Booth03Price_Value, &StGateUpgrade::Booth03Price_Exp, 36}};
    for (const Booth& booth : booths) {
        for (int id = 1; id <= 48; ++id) {
            const StGateUpgrade& row = Gate(id);
            // Past the last level the mantissa must be zero, and the row is then left out of the
            // rising check, which it could not pass.
            if (id > booth.lastLevel) {
                EXPECT_EQ(row.*booth.value, 0.0f) << id;
                continue;
            }
            // Built into an IdleNumber so that prices with different exponents compare by amount:
            // booth 1 goes from 1.0e3 at level 20 to 1.43e4 at level 21.
            const IdleNumber price(row.*booth.value, row.*booth.exp);
            EXPECT_TRUE(price > IdleNumber(0, 0)) << id;
            if (id > 1) {
                const StGateUpgrade& previous = Gate(id - 1);
                EXPECT_TRUE(price > IdleNumber(previous.*booth.value, previous.*booth.exp)) << id;
            }
        }
    }
}

TEST(StGateUpgradeTable, DecorationsEndAfterTheirLastLevel) {
    // The row after each last level is at most 7, the last row with a filled Decor array, so
    // indexing it stays in range.
    const int lastLevel[] = {6, 3, 4};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(Gate(1).Decor[k], 0.0f);
        for (int id = 2; id <= lastLevel[k]; ++id) EXPECT_GT(Gate(id).Decor[k], 0.0f) << k << " " << id;
        EXPECT_EQ(Gate(lastLevel[k] + 1).Decor[k], 0.0f) << k;
    }
}

TEST(StGateUpgradeTable, MissingIds) {
    // 49 is just past the end of this table although it is a valid id in the cost table.
    for (int id : {0, 49, -1, INT_MIN, INT_MAX})
        EXPECT_EQ(StGateUpgradeTable::getStGateUpgradeByID(id), nullptr);
}

// The order fixed here is what lastLevel and evolveFree below are indexed by, so a column added or
// moved in this list must be added or moved there too.
std::vector<std::pair<float, int>> Amounts(const StGateUpgradeCost& r) {
    return {{r.CostTransportFreq_Value, r.CostTransportFreq_Exp},
            {r.CostTransportSize_Value, r.CostTransportSize_Exp},
            {r.CostBooth_Value, r.CostBooth_Exp},
            {r.CostBooth01CdTime_Value, r.CostBooth01CdTime_Exp},
            {r.CostBooth02CdTime_Value, r.CostBooth02CdTime_Exp},
            {r.CostBooth03CdTime_Value, r.CostBooth03CdTime_Exp},
            {r.CostBooth01Price_Value, r.CostBooth01Price_Exp},
            {r.CostBooth02Price_Value, r.CostBooth02Price_Exp},
            {r.CostBooth03Price_Value, r.CostBooth03Price_Exp},
            {r.CostDecor01_Value, r.CostDecor01_Exp},
            {r.CostDecor02_Value, r.CostDecor02_Exp},
            {r.CostDecor03_Value, r.CostDecor03_Exp}};
}

TEST(StGateUpgradeCostTable, EachColumnCostsSomethingExactlyOnItsLevels) {
    // One row more than the upgrade table. The longest cost column ends at 47, so rows 48 and 49
    // must be zero in all of them.
    EXPECT_EQ(StGateUpgradeCostTable::I().VALUE.Count(), 49);
    // Last paid level of each amount column, in the order of Amounts().
    const int lastLevel[] = {21, 8, 21, 39, 39, 39, 47, 42, 36, 6, 3, 4};
    // Marks the three ticket price columns, which are free on rows 17 and 33, the first rows of
    // the second and third evolve blocks.
    const bool evolveFree[] = {false, false, false, false, false, false,
                               true,  true,  true,  false, false, false};
    for (int id = 1; id <= 49; ++id) {
        const StGateUpgradeCost& row = GateCost(id);
        EXPECT_EQ(row.id, id);
        const auto amounts = Amounts(row);
        for (std::size_t c = 0; c < amounts.size(); ++c) {
            // A cell is free on row 1, past its column's end, or on an evolve row of a price
            // column. Booth 3's price is free on row 33 as an evolve and from row 37 as the column
            // has ended, while the service time of booth 1 is paid on row 17.
            const bool free = id == 1 || id > lastLevel[c] || (evolveFree[c] && (id == 17 || id == 33));
            if (free) {
                EXPECT_EQ(amounts[c].first, 0.0f) << "column " << c << " row " << id;
                // The exponent has to be zero as well, so a free cell cannot keep a leftover
                // exponent.
                EXPECT_EQ(amounts[c].second, 0) << "column " << c << " row " << id;
            } else {
                EXPECT_GT(amounts[c].first, 0.0f) << "column " << c << " row " << id;
            }
        }
    }
}

TEST(StGateUpgradeCostTable, EvolveRequirementsByBlock) {
    const int lastPriceLevel[] = {47, 42, 36};
    for (int id = 1; id <= 49; ++id) {
        const StGateUpgradeCost& row = GateCost(id);
        // Rows 17 to 32 need evolve 1 and rows 33 to 39 need evolve 2. From row 40 the service
        // time columns have ended, so the requirement falls back to 0.
        const int cdEvolve = id <= 16 ? 0 : id <= 32 ? 1 : id <= 39 ? 2 : 0;
        EXPECT_EQ(row.CostBooth01CdTime_EvolveLvl, cdEvolve) << id;
        EXPECT_EQ(row.CostBooth02CdTime_EvolveLvl, cdEvolve) << id;
        EXPECT_EQ(row.CostBooth03CdTime_EvolveLvl, cdEvolve) << id;
        // Pairs the required evolve with the required level, so that one comparison checks both.
        const std::pair<int, int> price[] = {{row.CostBooth01Price_EvolveLvl, row.CostBooth01Price_Lvl},
                                             {row.CostBooth02Price_EvolveLvl, row.CostBooth02Price_Lvl},
                                             {row.CostBooth03Price_EvolveLvl, row.CostBooth03Price_Lvl}};
        for (int b = 0; b < 3; ++b) {
            // The blocks are the same for all booths, but the third one stops at each booth's own
            // last price. Row 37 expects 2 and 50 for booths 1 and 2, and 0 and 0 for booth 3,
            // whose prices end at 36. The free evolve rows 17 and 33 carry their block's
            // requirement like the others.
            const std::pair<int, int> expected = id <= 16                  ? std::pair{0, 0}
                                                 : id <= 32                ? std::pair{1, 25}
                                                 : id <= lastPriceLevel[b] ? std::pair{2, 50}
                                                                           : std::pair{0, 0};
            EXPECT_EQ(price[b], expected) << "booth " << b + 1 << " row " << id;
        }
    }
}

TEST(StGateUpgradeCostTable, SpotCells) {
    ExpectAmount(GateCost(2).CostTransportFreq_Value, GateCost(2).CostTransportFreq_Exp, 150.0f, 0);
    ExpectAmount(GateCost(21).CostTransportFreq_Value, GateCost(21).CostTransportFreq_Exp, 7.942f, 5);
    ExpectAmount(GateCost(8).CostTransportSize_Value, GateCost(8).CostTransportSize_Exp, 5.0f, 10);
    ExpectAmount(GateCost(15).CostBooth_Value, GateCost(15).CostBooth_Exp, 2.367f, 5);
    // Booth 2's service time at level 37 follows its column (it once read 15.093e10, ten times both neighbours).
    ExpectAmount(GateCost(37).CostBooth02CdTime_Value, GateCost(37).CostBooth02CdTime_Exp, 1.5093f, 10);
    ExpectAmount(GateCost(36).CostBooth02CdTime_Value, GateCost(36).CostBooth02CdTime_Exp, 1.10976f, 10);
    ExpectAmount(GateCost(17).CostBooth01CdTime_Value, GateCost(17).CostBooth01CdTime_Exp, 2.0f, 6);
    // Cheaper than row 17 just above, and booth 3's price is the same on rows 2 and 3. Cost
    // columns therefore may dip or stay level, which is why they are held to a trend and not to a
    // strict rise.
    ExpectAmount(GateCost(18).CostBooth01CdTime_Value, GateCost(18).CostBooth01CdTime_Exp, 1.6f, 6);
    ExpectAmount(GateCost(39).CostBooth03CdTime_Value, GateCost(39).CostBooth03CdTime_Exp, 5.4f, 10);
    ExpectAmount(GateCost(2).CostBooth03Price_Value, GateCost(2).CostBooth03Price_Exp, 1.5f, 3);
    ExpectAmount(GateCost(3).CostBooth03Price_Value, GateCost(3).CostBooth03Price_Exp, 1.5f, 3);
    ExpectAmount(GateCost(47).CostBooth01Price_Value, GateCost(47).CostBooth01Price_Exp, 1.05f, 10);
    ExpectAmount(GateCost(42).CostBooth02Price_Value, GateCost(42).CostBooth02Price_Exp, 6.7f, 9);
    ExpectAmount(GateCost(6).CostDecor01_Value, GateCost(6).CostDecor01_Exp, 3.8f, 3);
    ExpectAmount(GateCost(4).CostDecor03_Value, GateCost(4).CostDecor03_Exp, 1.8f, 5);
}

// Every price and cost column rises (or falls) along a smooth trend: no cell sits far off both neighbours.
TEST(GateTables, NoCellBreaksItsColumnsTrend) {
    // One column to test: the label printed on failure, a plain function that reads the cell of an
    // id, and the number of rows. Lambdas without captures convert to such a function pointer.
    struct Column {
        const char* name;
        double (*at)(int id);
        int rows;
    };
// Pastes _Value and _Exp onto the field name to read both halves of an amount, and uses the name
// itself as the label. The row count is that of the cost table.
#define GATE_COST(field) \
    {#field, [](int id) { return IdleNumber(GateCost(id).field##_Value, GateCost(id).field##_Exp).getValue(); }, 49}
// The same for the upgrade table, which has 48 rows; asking it for row 49 would dereference null.
#define GATE_PRICE(field) \
    {#field, [](int id) { return IdleNumber(Gate(id).field##_Value, Gate(id).field##_Exp).getValue(); }, 48}
    // The array columns give 0.0 on rows where the array is too short, and LevelsOffTrend passes
    // over zeros, so their empty ends are not judged.
    const Column columns[] = {
        GATE_COST(CostTransportFreq), GATE_COST(CostTransportSize), GATE_COST(CostBooth),
        GATE_COST(CostBooth01CdTime), GATE_COST(CostBooth02CdTime), GATE_COST(CostBooth03CdTime),
        GATE_COST(CostBooth01Price),  GATE_COST(CostBooth02Price),  GATE_COST(CostBooth03Price),
        GATE_COST(CostDecor01),       GATE_COST(CostDecor02),       GATE_COST(CostDecor03),
        GATE_PRICE(Booth01Price),     GATE_PRICE(Booth02Price),     GATE_PRICE(Booth03Price),
        {"CarFrequency delay", [](int id) { auto& f = Gate(id).CarFrequency; return f.size() > 1 ? double(f[1]) : 0.0; }, 48},
        {"MinMaxCustomer most", [](int id) { auto& m = Gate(id).MinMaxCustomer; return m.size() > 1 ? double(m[1]) : 0.0; }, 48},
        {"BoothCdTime", [](int id) { return double(Gate(id).BoothCdTime); }, 48},
    };
#undef GATE_COST
#undef GATE_PRICE
    for (const Column& column : columns) {
        std::vector<double> values;
        // Values start at id 1, so a position reported by LevelsOffTrend is the level id. A cell
        // must be more than three times off both neighbours and their geometric mean to be
        // reported; a step on one side, like booth 1's price rising 14.3 times from level 20 to
        // 21, is not enough by itself.
        for (int id = 1; id <= column.rows; ++id) values.push_back(column.at(id));
        EXPECT_EQ(test::LevelsOffTrend(values), std::vector<int>{}) << column.name;
    }
}

TEST(StGateUpgradeCostTable, MissingIds) {
    // 50 is the first id past this table's 49 rows.
    for (int id : {0, 50, -7, INT_MIN, INT_MAX})
        EXPECT_EQ(StGateUpgradeCostTable::getStGateUpgradeCostByID(id), nullptr) << id;
}

}  // namespace
}  // namespace game
