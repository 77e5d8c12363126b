#pragma once

#include <array>

#include <nlohmann/json.hpp>

namespace game {

class SaveFieldReader;

// The upgrade levels of the park gate. Level 1 is the starting level of every upgrade; the
// booth evolve levels start at 0. Arrays are indexed by booth 0, 1, 2 or by decoration 1, 2, 3.
struct GateLevel {
    GateLevel();

    int transportSpeedLvl;               // vehicle frequency upgrade; 1
    int transportSizeLvl;                // vehicle size upgrade; 1
    int boothLineLvl;                    // open booths, lanes and queue line; 1
    std::array<int, 3> boothCdTimeLvl;   // service-time upgrade per booth; 1, 1, 1
    std::array<int, 3> boothPriceLvl;    // ticket-price upgrade per booth; 1, 1, 1
    std::array<int, 3> boothEvolveLvl;   // evolve level per booth; 0, 0, 0
    std::array<int, 3> decorlvl;         // the three gate decorations; 1, 1, 1

    bool operator==(const GateLevel&) const = default;
};

// JSON object with the keys "transportSpeedLvl", "transportSizeLvl", "boothLineLvl",
// "boothCdTimeLvl", "boothPriceLvl", "boothEvolveLvl", "decorlvl", in that order.
void to_json(nlohmann::ordered_json& json, const GateLevel& gate);
void from_json(const nlohmann::ordered_json& json, GateLevel& gate);
// Levels are brought into the gate tables (SaveDataLimits).
void ReadRecord(const SaveFieldReader& reader, GateLevel& gate);

}  // namespace game
