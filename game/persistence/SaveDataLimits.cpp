/*
 * Finds the highest level of each saved upgrade by walking the balance tables upward until a row
 * is absent or marks the end. Compute fills one SaveDataLimits from the level, gate and gate cost
 * tables, then runs the three area tables through a shared template and merges them into anyArea.
 * Get does this work on its first call and hands out the same object afterwards, so what the
 * tables hold at that moment stays in force.
 */
#include "game/persistence/SaveDataLimits.h"

#include <algorithm>

#include "game/data/StChinaUpgradeTable.h"
#include "game/data/StGateUpgradeCostTable.h"
#include "game/data/StGateUpgradeTable.h"
#include "game/data/StJapanUpgradeTable.h"
#include "game/data/StLevelStatTable.h"
#include "game/data/StMexicoUpgradeTable.h"

namespace game {
namespace {

// The last level L from 1 up whose next row exists and is no end row of the upgrade.
template <class Lookup, class IsEnd>
int LastLevel(Lookup lookup, IsEnd isEnd) {
    // Level 1 is taken as given and never looked up. With rows 2 and 3 filled and row 4 an end
    // row, the walk returns 3; with no row 2 it returns 1. Rows after the first gap are not
    // reached.
    int level = 1;
    while (const auto* next = lookup(level + 1)) {
        if (isEnd(*next)) break;
        ++level;
    }
    return level;
}

// A list too short for the index ends the upgrade just as a zero does. The size test comes first
// so that the element is read only when it exists.
bool EndOf(const std::vector<float>& values, std::size_t index) {
    return values.size() <= index || values[index] == 0.0f;
}

// The row types of the areas differ but share these field names, so one template serves them. Each
// upgrade gets its own walk because its column may end at a different row.
template <class Row>
SaveDataLimits::Area AreaLimits(const Row* (*lookup)(int)) {
    SaveDataLimits::Area area;
    area.maxFoodPriceLvl = LastLevel(lookup, [](const Row& r) { return r.FoodPrice_Value == 0.0f; });
    area.maxStallCdTimeLvl = LastLevel(lookup, [](const Row& r) { return r.CookingSpeed == 0.0f; });
    area.maxStallLvl = LastLevel(lookup, [](const Row& r) { return r.StallInfo.empty(); });
    area.maxCustomerSpeedLvl = LastLevel(lookup, [](const Row& r) { return r.CustomerSpeed == 0.0f; });
    area.maxStallQueueSizeLvl = LastLevel(lookup, [](const Row& r) { return r.QueueCapacity == 0; });
    for (std::size_t k = 0; k < area.maxDecorLvl.size(); ++k)
        area.maxDecorLvl[k] = LastLevel(lookup, [k](const Row& r) { return EndOf(r.Decor, k); });
    return area;
}

// Takes the maximum field by field, so the result may match no single area: stall levels 5, 3, 4
// and food price levels 10, 12, 8 give 5 and 12.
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
    // The booths share one BoothCdTime column, so a single walk fills all three entries, while
    // each price has a column of its own.
    limits.maxBoothCdTimeLvl.fill(
        LastLevel(gate, [](const StGateUpgrade& r) { return r.BoothCdTime == 0.0f; }));
    limits.maxBoothPriceLvl = {
        LastLevel(gate, [](const StGateUpgrade& r) { return r.Booth01Price_Value == 0.0f; }),
        LastLevel(gate, [](const StGateUpgrade& r) { return r.Booth02Price_Value == 0.0f; }),
        LastLevel(gate, [](const StGateUpgrade& r) { return r.Booth03Price_Value == 0.0f; })};
    for (std::size_t k = 0; k < limits.maxGateDecorLvl.size(); ++k)
        limits.maxGateDecorLvl[k] = LastLevel(gate, [k](const StGateUpgrade& r) { return EndOf(r.Decor, k); });

    // An evolve level is a value inside the rows, not a row number, so the whole table is scanned
    // for its maximum instead of using LastLevel.
    const StGateUpgradeCostTable& costs = StGateUpgradeCostTable::I();
    for (int id = costs.VALUE.FirstId(); id <= costs.VALUE.LastId(); ++id) {
        const StGateUpgradeCost& r = *costs.VALUE.Find(id);
        // Booth 1 sits at index 0. If its two upgrades ask for evolve levels 2 and 3 in a row, 3
        // counts; a booth that no row asks about stays at 0.
        const std::array<int, 3> asked{
            std::max(r.CostBooth01CdTime_EvolveLvl, r.CostBooth01Price_EvolveLvl),
            std::max(r.CostBooth02CdTime_EvolveLvl, r.CostBooth02Price_EvolveLvl),
            std::max(r.CostBooth03CdTime_EvolveLvl, r.CostBooth03Price_EvolveLvl)};
        for (std::size_t n = 0; n < asked.size(); ++n)
            limits.maxBoothEvolveLvl[n] = std::max(limits.maxBoothEvolveLvl[n], asked[n]);
    }

    // The position in this list is the area id, so the order must not change.
    limits.areas = {AreaLimits(&StJapanUpgradeTable::getStJapanUpgradeByID),
                    AreaLimits(&StChinaUpgradeTable::getStChinaUpgradeByID),
                    AreaLimits(&StMexicoUpgradeTable::getStMexicoUpgradeByID)};
    // Has to follow the assignment of areas, which it reads.
    limits.anyArea = Widest(limits.areas);
    return limits;
}

}  // namespace

const SaveDataLimits& SaveDataLimits::Get() {
    static const SaveDataLimits limits = Compute();
    return limits;
}

}  // namespace game
