/*
 * Prices a gate upgrade by fetching the cost table row whose ID is the target level and building
 * an IdleNumber from the value and exponent columns of that upgrade. The two per-booth upgrades
 * are delegated to BoothColumns together with the booth index; for the others the booth argument
 * has no effect.
 */
#include "game/progression/GateUpgradeCosts.h"

#include "game/data/StGateUpgradeCost.h"
#include "game/data/StGateUpgradeCostTable.h"
#include "game/progression/BoothColumns.h"

namespace game {

std::optional<IdleNumber> GateUpgradeCosts::Cost(GateUpgrade upgrade, int level, int booth) {
    const StGateUpgradeCost* row = StGateUpgradeCostTable::getStGateUpgradeCostByID(level);
    // An empty result keeps a level without a row distinct from a price of zero.
    if (!row) return std::nullopt;
    switch (upgrade) {
        case GateUpgrade::TransportFreq:
            return IdleNumber(row->CostTransportFreq_Value, row->CostTransportFreq_Exp);
        case GateUpgrade::TransportSize:
            return IdleNumber(row->CostTransportSize_Value, row->CostTransportSize_Exp);
        case GateUpgrade::BoothLine:
            return IdleNumber(row->CostBooth_Value, row->CostBooth_Exp);
        case GateUpgrade::BoothCdTime:
            return BoothColumns::CdTimeCost(*row, booth);
        case GateUpgrade::BoothPrice:
            return BoothColumns::PriceCost(*row, booth);
        case GateUpgrade::Decor1:
            return IdleNumber(row->CostDecor01_Value, row->CostDecor01_Exp);
        case GateUpgrade::Decor2:
            return IdleNumber(row->CostDecor02_Value, row->CostDecor02_Exp);
        case GateUpgrade::Decor3:
            return IdleNumber(row->CostDecor03_Value, row->CostDecor03_Exp);
    }
    // Reached only by a value outside the enumerators, since each case above returns.
    return std::nullopt;
}

}  // namespace game
