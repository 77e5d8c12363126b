#pragma once

#include <vector>

namespace game {

// One row of the gate upgrade table: row n holds the values of every gate upgrade at level n.
// An empty array or a 0 marks the row after an upgrade's last level; empty arrays must not be indexed.
struct StGateUpgrade {
    int id = 0;  // upgrade level
    // The two numbers of the vehicle frequency, for the transport frequency level; empty past the last level.
    std::vector<float> CarFrequency;
    // Smallest and largest number of guests per vehicle, for the transport size level; empty past the last.
    std::vector<int> MinMaxCustomer;
    // Booth number to open (1 to 3), then the two numbers of that booth's lane-and-line upgrade,
    // for the booth line level; empty past the last level.
    std::vector<int> BoothInfo;
    float BoothCdTime =
        0.0f;  // a booth's service countdown in seconds, for its service-time level; 0 past the last
    float Booth01Price_Value =
        0.0f;                  // ticket price of booth 1 (mantissa), for its price level; 0 past the last
    int Booth01Price_Exp = 0;  // its decimal exponent
    float Booth02Price_Value = 0.0f;  // ticket price of booth 2 (mantissa)
    int Booth02Price_Exp = 0;
    float Booth03Price_Value = 0.0f;  // ticket price of booth 3 (mantissa)
    int Booth03Price_Exp = 0;
    // The values of the three gate decorations: element k for decoration k + 1, read at that
    // decoration's level; empty from row 8.
    std::vector<float> Decor;
};

}  // namespace game
