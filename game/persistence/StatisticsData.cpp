/*
 * Converts the lifetime statistics to and from their JSON record. Writing replaces non-finite
 * numbers so that the record can be read back. Reading goes through SaveFieldReader, which clamps
 * values, and then makes the two milestone fields agree with each other.
 */
#include "game/persistence/StatisticsData.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "game/persistence/SaveFieldReader.h"

namespace game {
namespace {

// JSON has no infinity or NaN; the library writes them as null, which the reader would then refuse
// as a wrong type. Storing 0 keeps the save loadable.
double Finite(double value) { return std::isfinite(value) ? value : 0.0; }

}  // namespace

StatisticsData::StatisticsData()
    : lifetimeGold(0.0),
      guestsServed(0.0),
      secondsPlayed(0.0),
      bestIncomePerSecond(0.0),
      boostsUsed(0),
      milestonesReached(0),
      milestonesClaimed(0) {}

void to_json(nlohmann::ordered_json& json, const StatisticsData& s) {
    json = nlohmann::ordered_json::object();
    json["lifetimeGold"] = Finite(s.lifetimeGold);
    json["guestsServed"] = Finite(s.guestsServed);
    json["secondsPlayed"] = Finite(s.secondsPlayed);
    json["bestIncomePerSecond"] = Finite(s.bestIncomePerSecond);
    json["boostsUsed"] = s.boostsUsed;
    json["milestonesReached"] = s.milestonesReached;
    json["milestonesClaimed"] = s.milestonesClaimed;
}

// Keys missing from the JSON leave the matching members of statistics as they were passed in.
void from_json(const nlohmann::ordered_json& json, StatisticsData& statistics) {
    ReadRecord(SaveFieldReader(json, "statistics"), statistics);
}

void ReadRecord(const SaveFieldReader& reader, StatisticsData& s) {
    // The upper bounds are the limits of the types, so for the doubles only negative values get
    // changed, to 0.
    constexpr double most = std::numeric_limits<double>::max();
    constexpr int mostInt = std::numeric_limits<std::int32_t>::max();
    reader.Double("lifetimeGold", s.lifetimeGold, 0.0, most);
    reader.Double("guestsServed", s.guestsServed, 0.0, most);
    reader.Double("secondsPlayed", s.secondsPlayed, 0.0, most);
    reader.Double("bestIncomePerSecond", s.bestIncomePerSecond, 0.0, most);
    reader.Int("boostsUsed", s.boostsUsed, 0, mostInt);
    reader.Int("milestonesReached", s.milestonesReached, 0, mostInt);
    reader.Int("milestonesClaimed", s.milestonesClaimed, 0, mostInt);
    // Both fields are bit sets, one bit per milestone, and must have been read before this test.
    // With reached 5 (bits 0 and 2) and claimed 6 (bits 1 and 2), bit 1 has no match, so claimed
    // becomes 4.
    if ((s.milestonesClaimed & ~s.milestonesReached) != 0) {
        // A reward is only paid for a milestone reached: such a save was edited or damaged.
        engine::Log::Warning(reader.path() + ".milestonesClaimed names milestones never reached; they are not claimed");
        s.milestonesClaimed &= s.milestonesReached;
    }
}

}  // namespace game
