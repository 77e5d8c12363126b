#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

namespace game {

class SaveFieldReader;

// The franchise the player has built by selling parks, kept in the save file. A save from before
// the first sale has no such record and reads as a new game's: no stars, no sales.
struct FranchiseData {
    FranchiseData();

    std::int32_t stars;  // franchise stars earned by every sale so far
    std::int32_t runCount;  // parks sold so far; the park being played is run runCount + 1
    double runEarnings;  // gold earned by the park being played, since it was started

    bool operator==(const FranchiseData&) const = default;
};

// JSON object with the keys "stars", "runCount", "runEarnings", in that order.
void to_json(nlohmann::ordered_json& json, const FranchiseData& franchise);
void from_json(const nlohmann::ordered_json& json, FranchiseData& franchise);
// Counts below 0 read as 0; earnings that are not a finite amount of 0 or more read as 0.
void ReadRecord(const SaveFieldReader& reader, FranchiseData& franchise);

}  // namespace game
