/*
 * Derives from the balance tables how far a save's values may go. The first call to Get runs
 * Compute, which walks upgrade rows with LastLevel to find the top level of each upgrade, then
 * scans the cost tables for the dearest price and turns it into the gold limit. The result is kept
 * for the rest of the program, so the scans are not repeated. ExperienceOf differs: it goes back
 * to the level table on each call and uses the stored maxPlayerLevel to tell the last level from
 * the others.
 */
#include "game/persistence/SaveDataLimits.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/data/StChinaUpgradeCostTable.h"
#include "game/data/StChinaUpgradeTable.h"
#include "game/data/StGateUpgradeCostTable.h"
#include "game/data/StGateUpgradeTable.h"
#include "game/data/StJapanUpgradeCostTable.h"
#include "game/data/StJapanUpgradeTable.h"
#include "game/data/StLevelStatTable.h"
#include "game/data/StMexicoUpgradeCostTable.h"
#include "game/data/StMexicoUpgradeTable.h"

namespace game {
namespace {

// The last level L from 1 up whose next row exists and is no end row of the upgrade.
template <class Lookup, class IsEnd>
int LastLevel(Lookup lookup, IsEnd isEnd) {
    // Level 1 is taken as reachable without a look at its row, so the result is at least 1 even
    // for an empty table. If rows 2 to 4 hold values and row 5 is an end row, the loop stops at 5
    // and returns 4. The first gap or end row stops the walk; rows after it don't count.
    int level = 1;
    while (const auto* next = lookup(level + 1)) {
        if (isEnd(*next)) break;
        ++level;
    }
    return level;
}

// A decoration list that is too short counts as ended, the same as a zero entry. The size test
// must come first, as it keeps the index inside the list.
bool EndOf(const std::vector<float>& values, std::size_t index) {
    return values.size() <= index || values[index] == 0.0f;
}

// Walks the same table once per upgrade, because one row can end one upgrade while others go on:
// each column has its own end mark, a zero or an empty text.
template <class Row>
SaveDataLimits::Area AreaLimits(const Row* (*lookup)(int)) {
    SaveDataLimits::Area area;
    area.maxFoodPriceLvl = LastLevel(lookup, [](const Row& r) { return r.FoodPrice_Value == 0.0f; });
    area.maxStallCdTimeLvl = LastLevel(lookup, [](const Row& r) { return r.CookingSpeed == 0.0f; });
    area.maxStallLvl = LastLevel(lookup, [](const Row& r) { return r.StallInfo.empty(); });
    area.maxCustomerSpeedLvl = LastLevel(lookup, [](const Row& r) { return r.CustomerSpeed == 0.0f; });
    area.maxStallQueueSizeLvl = LastLevel(lookup, [](const Row& r) { return r.QueueCapacity == 0; });
    // Decoration k is entry k of the row's Decor list, so the four decorations can stop at
    // different levels.
    for (std::size_t k = 0; k < area.maxDecorLvl.size(); ++k)
        area.maxDecorLvl[k] = LastLevel(lookup, [k](const Row& r) { return EndOf(r.Decor, k); });
    return area;
}

// Takes the maximum field by field, so the result can mix areas: with food price limits 50, 60, 40
// and stall limits 8, 5, 6 it holds 60 and 8. A level valid in one of the areas is therefore
// within it.
SaveDataLimits::Area Widest(const std::array<SaveDataLimits::Area, 3>& areas) {
    SaveDataLimits::Area widest = areas[0];
    for (const SaveDataLimits::Area& a : areas) {
        widest.maxFoodPriceLvl = std::max(widest.maxFoodPriceLvl, a.maxFoodPriceLvl);
        widest.maxStallCdTimeLvl = std::max(widest.maxStallCdTimeLvl, a.maxStallCdTimeLvl);
        widest.maxStallLvl = std::max(widest.maxStallLvl, a.maxStallLvl);
        widest.maxCustomerSpeedLvl = std::max(widest.maxCustomerSpeedLvl, a.maxCustomerSpeedLvl);
        widest.maxStallQueueSizeLvl = std::max(widest.maxStallQueueSizeLvl, a.maxStallQueueSizeLvl);
        for (std::size_t k = 0; k < widest.maxDecorLvl.size(); ++k)
            widest.maxDecorLvl[k] = std::max(widest.maxDecorLvl[k], a.maxDecorLvl[k]);
    }
    return widest;
}

// The dearest price of the rows of one cost table, over its (mantissa, exponent) columns.
template <class Row, class... Columns>
double DearestPrice(const RowsById<Row>& rows, Columns... columns) {
    // Prices are stored as mantissa and power of ten: a value of 2.5 with exponent 6 counts as
    // 2,500,000. They are compared only after this expansion, since a larger mantissa can belong
    // to a smaller price. A table without rows gives 0.
    double dearest = 0.0;
    for (int id = rows.FirstId(); id <= rows.LastId(); ++id) {
        const Row* row = rows.Find(id);
        // Ids between the first and the last may have no row; those are passed over.
        if (!row) continue;
        // The braces make one list of a single pair type, so a new column must have the same value
        // and exponent types as the others, or this won't compile.
        for (const auto& [value, exp] : {std::pair{row->*columns.first, row->*columns.second}...})
            dearest = std::max(dearest, static_cast<double>(value) * std::pow(10.0, exp));
    }
    return dearest;
}

// Serves the three area cost tables, whose row types are separate but share these column names. A
// new priced upgrade needs its pair here, or its price is left out of the gold limit.
template <class Row>
double DearestAreaPrice(const RowsById<Row>& rows) {
    return DearestPrice(rows, std::pair{&Row::CostFoodPrice_Value, &Row::CostFoodPrice_Exp},
                        std::pair{&Row::CostCookingSpeed_Value, &Row::CostCookingSpeed_Exp},
                        std::pair{&Row::CostStall_Value, &Row::CostStall_Exp},
                        std::pair{&Row::CostCusFreq_Value, &Row::CostCusFreq_Exp},
                        std::pair{&Row::CostQueueCapacity_Value, &Row::CostQueueCapacity_Exp},
                        std::pair{&Row::CostAreaDecor01_Value, &Row::CostAreaDecor01_Exp},
                        std::pair{&Row::CostAreaDecor02_Value, &Row::CostAreaDecor02_Exp},
                        std::pair{&Row::CostAreaDecor03_Value, &Row::CostAreaDecor03_Exp},
                        std::pair{&Row::CostAreaDecor04_Value, &Row::CostAreaDecor04_Exp});
}

// The gate's cost rows have their own columns, so they need a list of their own; it feeds the same
// maximum as the area prices.
double DearestGatePrice() {
    using Row = StGateUpgradeCost;
    return DearestPrice(StGateUpgradeCostTable::I().VALUE,
                        std::pair{&Row::CostTransportFreq_Value, &Row::CostTransportFreq_Exp},
                        std::pair{&Row::CostTransportSize_Value, &Row::CostTransportSize_Exp},
                        std::pair{&Row::CostBooth_Value, &Row::CostBooth_Exp},
                        std::pair{&Row::CostBooth01CdTime_Value, &Row::CostBooth01CdTime_Exp},
                        std::pair{&Row::CostBooth02CdTime_Value, &Row::CostBooth02CdTime_Exp},
                        std::pair{&Row::CostBooth03CdTime_Value, &Row::CostBooth03CdTime_Exp},
                        std::pair{&Row::CostBooth01Price_Value, &Row::CostBooth01Price_Exp},
                        std::pair{&Row::CostBooth02Price_Value, &Row::CostBooth02Price_Exp},
                        std::pair{&Row::CostBooth03Price_Value, &Row::CostBooth03Price_Exp},
                        std::pair{&Row::CostDecor01_Value, &Row::CostDecor01_Exp},
                        std::pair{&Row::CostDecor02_Value, &Row::CostDecor02_Exp},
                        std::pair{&Row::CostDecor03_Value, &Row::CostDecor03_Exp});
}

// Fills the limits in dependency order: the areas come before anyArea, which is built from them.
// Fields that no table raises keep the defaults of the struct.
SaveDataLimits Compute() {
    SaveDataLimits limits;
    // Level 1 begins at 0 experience too, so only later rows can end the table.
    limits.maxPlayerLevel = LastLevel(&StLevelStatTable::getStLevelStatByID,
                                      [](const StLevelStat& r) { return r.Experience == 0; });

    const auto gate = &StGateUpgradeTable::getStGateUpgradeByID;
    limits.maxTransportSpeedLvl =
        LastLevel(gate, [](const StGateUpgrade& r) { return r.CarFrequency.empty(); });
    limits.maxTransportSizeLvl =
        LastLevel(gate, [](const StGateUpgrade& r) { return r.MinMaxCustomer.empty(); });
    limits.maxBoothLineLvl = LastLevel(gate, [](const StGateUpgrade& r) { return r.BoothInfo.empty(); });
    // The booths share one cooldown column, so a single walk gives the limit for all three. Prices
    // have a column per booth and are walked one by one below.
    limits.maxBoothCdTimeLvl.fill(
        LastLevel(gate, [](const StGateUpgrade& r) { return r.BoothCdTime == 0.0f; }));
    limits.maxBoothPriceLvl = {
        LastLevel(gate, [](const StGateUpgrade& r) { return r.Booth01Price_Value == 0.0f; }),
        LastLevel(gate, [](const StGateUpgrade& r) { return r.Booth02Price_Value == 0.0f; }),
        LastLevel(gate, [](const StGateUpgrade& r) { return r.Booth03Price_Value == 0.0f; })};
    for (std::size_t k = 0; k < limits.maxGateDecorLvl.size(); ++k)
        limits.maxGateDecorLvl[k] = LastLevel(gate, [k](const StGateUpgrade& r) { return EndOf(r.Decor, k); });

    // Evolve levels have no end row to look for; they are requirements written in the cost rows.
    // The limit is the highest requirement found for a booth, over both its cooldown and its price
    // upgrades: if those ask for at most 2 and 3, the booth's limit is 3. A booth that no row asks
    // about stays at 0.
    const StGateUpgradeCostTable& costs = StGateUpgradeCostTable::I();
    for (int id = costs.VALUE.FirstId(); id <= costs.VALUE.LastId(); ++id) {
        const StGateUpgradeCost& r = *costs.VALUE.Find(id);
        const std::array<int, 3> asked{
            std::max(r.CostBooth01CdTime_EvolveLvl, r.CostBooth01Price_EvolveLvl),
            std::max(r.CostBooth02CdTime_EvolveLvl, r.CostBooth02Price_EvolveLvl),
            std::max(r.CostBooth03CdTime_EvolveLvl, r.CostBooth03Price_EvolveLvl)};
        for (std::size_t n = 0; n < asked.size(); ++n)
            limits.maxBoothEvolveLvl[n] = std::max(limits.maxBoothEvolveLvl[n], asked[n]);
    }

    limits.areas = {AreaLimits(&StJapanUpgradeTable::getStJapanUpgradeByID),
                    AreaLimits(&StChinaUpgradeTable::getStChinaUpgradeByID),
                    AreaLimits(&StMexicoUpgradeTable::getStMexicoUpgradeByID)};
    // Must follow the line that fills areas; before it, each area still holds its default of 1.
    limits.anyArea = Widest(limits.areas);

    // With a dearest price of 5e9 in any of the four cost tables, the limit is 5e12. The factor
    // leaves room for savings well above one purchase.
    constexpr double kPricesOver = 1000.0;
    limits.maxGold = kPricesOver * std::max({DearestGatePrice(), DearestAreaPrice(StJapanUpgradeCostTable::I().VALUE),
                                             DearestAreaPrice(StChinaUpgradeCostTable::I().VALUE),
                                             DearestAreaPrice(StMexicoUpgradeCostTable::I().VALUE)});
    return limits;
}

}  // namespace

// Expects a level of at most maxPlayerLevel, since the formulas below rely on real rows for it and
// its neighbours. If level 4 starts at 100 and level 5 at 250, the bar is 150 long and the range
// is 100 to 400.
SaveDataLimits::Range SaveDataLimits::ExperienceOf(int level) const {
    // A level without a row starts at 0, so a lookup past the table gives a number instead of a
    // null access.
    auto start = [](int n) {
        const StLevelStat* row = StLevelStatTable::getStLevelStatByID(n);
        return row ? static_cast<float>(row->Experience) : 0.0f;
    };
    Range range;
    range.low = start(level);
    // Handled apart because level 1 has no level before it and isn't held to the length of its own
    // bar.
    if (level <= 1) {
        range.high = start(maxPlayerLevel);
        return range;
    }
    // Past the last level the next start is 0: the bar of the level before stands in.
    const float next = level < maxPlayerLevel ? start(level + 1) : range.low + (range.low - start(level - 1));
    // At the last level, say 10, with starts of 700 for level 9 and 1000 for level 10, next is
    // 1300 and the upper end 1600.
    range.high = next + (next - range.low);
    return range;
}

// The static local is built once, even if several threads make the first call together. The
// reference stays valid until the program ends, and later changes to the tables are not picked up.
const SaveDataLimits& SaveDataLimits::Get() {
    static const SaveDataLimits limits = Compute();
    return limits;
}

}  // namespace game
