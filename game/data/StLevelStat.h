#pragma once

namespace game {

// One row of the player-level table: row n is level n.
struct StLevelStat {
    int id = 0;          // the level
    int Experience = 0;  // total experience at which this level begins; 0 in the row after the last level
    float Earn_Value = 0.0f;  // earnings amount of the level (mantissa); nothing reads it, kept at 0
    int Earn_Exp = 0;         // its decimal exponent
};

}  // namespace game
