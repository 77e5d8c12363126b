#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

namespace game {

class SaveFieldReader;

// What the player has done over every park, kept in the save file: the statistics page's
// figures and the milestones reached and claimed. Selling a park keeps all of it.
struct StatisticsData {
    StatisticsData();

    double lifetimeGold;         // gold earned over every park
    double guestsServed;         // sales at the booths and the stalls over every park
    double secondsPlayed;        // real seconds the game was open and running
    double bestIncomePerSecond;  // the largest income per second the panels showed
    std::int32_t boostsUsed;     // doubled-income and speed boosts started
    // One bit per milestone, by its index in the milestone table.
    std::int32_t milestonesReached;
    std::int32_t milestonesClaimed;  // rewards paid; only reached milestones can be claimed

    bool operator==(const StatisticsData&) const = default;
};

// JSON object with the keys "lifetimeGold", "guestsServed", "secondsPlayed",
// "bestIncomePerSecond", "boostsUsed", "milestonesReached", "milestonesClaimed", in that order.
void to_json(nlohmann::ordered_json& json, const StatisticsData& statistics);
void from_json(const nlohmann::ordered_json& json, StatisticsData& statistics);
// Figures below 0 read as 0; a claimed milestone that was never reached reads as not claimed.
void ReadRecord(const SaveFieldReader& reader, StatisticsData& statistics);

}  // namespace game
