#pragma once

namespace game {

// One row of the Japan area upgrade cost table: row n holds the price of reaching level n of each
// area upgrade, as mantissa (_Value) and decimal exponent (_Exp) pairs. Row 1 is all zeros (the
// starting level is free), and so are the rows past an upgrade's last level.
struct StJapanUpgradeCost {
    int id = 0;                        // upgrade level being bought
    float CostFoodPrice_Value = 0.0f;  // food price level
    int CostFoodPrice_Exp = 0;
    float CostCookingSpeed_Value = 0.0f;  // cooking-time level
    int CostCookingSpeed_Exp = 0;
    float CostStall_Value = 0.0f;  // stall level
    int CostStall_Exp = 0;
    float CostCusFreq_Value = 0.0f;  // customer speed level
    int CostCusFreq_Exp = 0;
    float CostQueueCapacity_Value = 0.0f;  // queue size level
    int CostQueueCapacity_Exp = 0;
    float CostAreaDecor01_Value = 0.0f;  // area decoration 1
    int CostAreaDecor01_Exp = 0;
    int CostAreaDecor01_Lvl = 0;         // player level required to buy this decoration level
    float CostAreaDecor02_Value = 0.0f;  // area decoration 2
    int CostAreaDecor02_Exp = 0;
    int CostAreaDecor02_Lvl = 0;
    float CostAreaDecor03_Value = 0.0f;  // area decoration 3
    int CostAreaDecor03_Exp = 0;
    int CostAreaDecor03_Lvl = 0;
    float CostAreaDecor04_Value = 0.0f;  // area decoration 4
    int CostAreaDecor04_Exp = 0;
    int CostAreaDecor04_Lvl = 0;
};

}  // namespace game
