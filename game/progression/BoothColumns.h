#pragma once

#include "game/economy/IdleNumber.h"

namespace game {

struct StGateUpgrade;
struct StGateUpgradeCost;

// The gate tables keep one set of columns per booth (Booth01…, Booth02…, Booth03…). These
// pick booth n's column (0, 1 or 2) so the gate manager and the panels read them the same way.
// Any other booth number reads as booth 0.
struct BoothColumns {
    // Base ticket price of the booth at the row's level.
    static IdleNumber Price(const StGateUpgrade& row, int booth);
    // Price of reaching the row's ticket-price level.
    static IdleNumber PriceCost(const StGateUpgradeCost& row, int booth);
    // Price of reaching the row's service-time level.
    static IdleNumber CdTimeCost(const StGateUpgradeCost& row, int booth);
    // Evolve level the booth needs before it may reach the row's service-time level.
    static int CdTimeEvolveLvl(const StGateUpgradeCost& row, int booth);
    // Evolve level the booth needs before it may reach the row's ticket-price level.
    static int PriceEvolveLvl(const StGateUpgradeCost& row, int booth);
    // Player level needed to evolve the booth towards the row's ticket-price level.
    static int PricePlayerLvl(const StGateUpgradeCost& row, int booth);
};

}  // namespace game
