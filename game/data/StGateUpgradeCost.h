#pragma once

namespace game {

// One row of the gate upgrade cost table: row n holds the price of reaching level n of each gate
// upgrade, as mantissa (_Value) and decimal exponent (_Exp) pairs. Row 1 is all zeros (the
// starting level is free), and so are the rows past an upgrade's last level.
struct StGateUpgradeCost {
    int id = 0;                            // upgrade level being bought
    float CostTransportFreq_Value = 0.0f;  // transport frequency level
    int CostTransportFreq_Exp = 0;
    float CostTransportSize_Value = 0.0f;  // transport size level
    int CostTransportSize_Exp = 0;
    float CostBooth_Value = 0.0f;  // booth line level
    int CostBooth_Exp = 0;
    float CostBooth01CdTime_Value = 0.0f;  // booth 1 service-time level
    int CostBooth01CdTime_Exp = 0;
    int CostBooth01CdTime_EvolveLvl = 0;   // booth evolve level required to buy this level
    float CostBooth02CdTime_Value = 0.0f;  // booth 2 service-time level
    int CostBooth02CdTime_Exp = 0;
    int CostBooth02CdTime_EvolveLvl = 0;
    float CostBooth03CdTime_Value = 0.0f;  // booth 3 service-time level
    int CostBooth03CdTime_Exp = 0;
    int CostBooth03CdTime_EvolveLvl = 0;
    // Booth 1 price level. Rows 17 and 33 cost 0: those levels come with evolving the booth.
    float CostBooth01Price_Value = 0.0f;
    int CostBooth01Price_Exp = 0;
    int CostBooth01Price_EvolveLvl = 0;   // booth evolve level required to buy this level
    int CostBooth01Price_Lvl = 0;         // player level shown as the requirement of the evolve step
    float CostBooth02Price_Value = 0.0f;  // booth 2 price level
    int CostBooth02Price_Exp = 0;
    int CostBooth02Price_EvolveLvl = 0;
    int CostBooth02Price_Lvl = 0;
    float CostBooth03Price_Value = 0.0f;  // booth 3 price level
    int CostBooth03Price_Exp = 0;
    int CostBooth03Price_EvolveLvl = 0;
    int CostBooth03Price_Lvl = 0;
    float CostDecor01_Value = 0.0f;  // gate decoration 1
    int CostDecor01_Exp = 0;
    float CostDecor02_Value = 0.0f;  // gate decoration 2
    int CostDecor02_Exp = 0;
    float CostDecor03_Value = 0.0f;  // gate decoration 3
    int CostDecor03_Exp = 0;
};

}  // namespace game
