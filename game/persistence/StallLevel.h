#pragma once

#include <array>

#include <nlohmann/json.hpp>

#include "game/persistence/SaveDataLimits.h"

namespace game {

class SaveFieldReader;

// The upgrade levels of one food area (Japan, China or Mexico). Level 1 is the starting level.
struct StallLevel {
    StallLevel();

    bool isUnlocked;               // the area is open; false in a new game
    int foodPriceLvl;              // food price upgrade; 1
    int stallCdTimeLvl;            // cooking-time upgrade; 1
    int stallLvl;                  // stall (number of stands) upgrade; 1
    int customerSpeedLvl;          // customer speed upgrade; 1
    int stallQueueSizeLvl;         // queue size upgrade; 1
    std::array<int, 4> decorlvl;   // the four area decorations; 1, 1, 1, 1

    bool operator==(const StallLevel&) const = default;
};

// JSON object with the keys "isUnlocked", "foodPriceLvl", "stallCdTimeLvl", "stallLvl",
// "customerSpeedLvl", "stallQueueSizeLvl", "decorlvl", in that order.
void to_json(nlohmann::ordered_json& json, const StallLevel& stall);
// A record read on its own is checked against the widest of the three areas.
void from_json(const nlohmann::ordered_json& json, StallLevel& stall);
// Levels are brought into the tables of the record's area.
void ReadRecord(const SaveFieldReader& reader, StallLevel& stall, const SaveDataLimits::Area& limits);

}  // namespace game
