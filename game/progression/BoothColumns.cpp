/*
 * Translates a zero-based booth number into the matching one-based column of a gate table row, so
 * booth 1 reads the Booth02 fields. The prices and costs join a value and an exponent column into
 * one IdleNumber, while the level requirements are returned as plain integers. The functions keep
 * no state; the caller finds the row and must have checked that it exists.
 */
#include "game/progression/BoothColumns.h"

#include "game/data/StGateUpgrade.h"
#include "game/data/StGateUpgradeCost.h"

namespace game {

// A wrong booth number still returns a believable price, so callers check the range before they
// get here.
IdleNumber BoothColumns::Price(const StGateUpgrade& row, int booth) {
    switch (booth) {
        case 1:
            // Value and exponent must come from the same booth's columns, as together they make
            // one number.
            return IdleNumber(row.Booth02Price_Value, row.Booth02Price_Exp);
        case 2:
            return IdleNumber(row.Booth03Price_Value, row.Booth03Price_Exp);
        default:
            return IdleNumber(row.Booth01Price_Value, row.Booth01Price_Exp);
    }
}

IdleNumber BoothColumns::PriceCost(const StGateUpgradeCost& row, int booth) {
    switch (booth) {
        case 1:
            return IdleNumber(row.CostBooth02Price_Value, row.CostBooth02Price_Exp);
        case 2:
            return IdleNumber(row.CostBooth03Price_Value, row.CostBooth03Price_Exp);
        default:
            return IdleNumber(row.CostBooth01Price_Value, row.CostBooth01Price_Exp);
    }
}

IdleNumber BoothColumns::CdTimeCost(const StGateUpgradeCost& row, int booth) {
    switch (booth) {
        case 1:
            return IdleNumber(row.CostBooth02CdTime_Value, row.CostBooth02CdTime_Exp);
        case 2:
            return IdleNumber(row.CostBooth03CdTime_Value, row.CostBooth03CdTime_Exp);
        default:
            return IdleNumber(row.CostBooth01CdTime_Value, row.CostBooth01CdTime_Exp);
    }
}

// GateManager compares this with the booth's own evolve level and locks the service-time button
// while that is lower.
int BoothColumns::CdTimeEvolveLvl(const StGateUpgradeCost& row, int booth) {
    switch (booth) {
        case 1:
            return row.CostBooth02CdTime_EvolveLvl;
        case 2:
            return row.CostBooth03CdTime_EvolveLvl;
        default:
            return row.CostBooth01CdTime_EvolveLvl;
    }
}

// While the booth's evolve level is below this, GateManager offers the evolve button in place of
// the ticket-price button.
int BoothColumns::PriceEvolveLvl(const StGateUpgradeCost& row, int booth) {
    switch (booth) {
        case 1:
            return row.CostBooth02Price_EvolveLvl;
        case 2:
            return row.CostBooth03Price_EvolveLvl;
        default:
            return row.CostBooth01Price_EvolveLvl;
    }
}

// GateManager prints this number on the evolve button.
int BoothColumns::PricePlayerLvl(const StGateUpgradeCost& row, int booth) {
    switch (booth) {
        case 1:
            return row.CostBooth02Price_Lvl;
        case 2:
            return row.CostBooth03Price_Lvl;
        default:
            return row.CostBooth01Price_Lvl;
    }
}

}  // namespace game
