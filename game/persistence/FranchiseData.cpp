/*
 * Turns the franchise record into a JSON object and back; from_json and the reading of the whole
 * save share one ReadRecord, so both apply the same bounds.
 */
#include "game/persistence/FranchiseData.h"

#include <cmath>
#include <limits>

#include "game/persistence/SaveFieldReader.h"

namespace game {

FranchiseData::FranchiseData() : stars(0), runCount(0), runEarnings(0.0) {}

void to_json(nlohmann::ordered_json& json, const FranchiseData& franchise) {
    json = nlohmann::ordered_json::object();
    json["stars"] = franchise.stars;
    json["runCount"] = franchise.runCount;
    // JSON has no form for infinity or NaN and the library would write null, so such earnings go
    // out as 0.
    json["runEarnings"] = std::isfinite(franchise.runEarnings) ? franchise.runEarnings : 0.0;
}

void from_json(const nlohmann::ordered_json& json, FranchiseData& franchise) {
    ReadRecord(SaveFieldReader(json, "franchise"), franchise);
}

void ReadRecord(const SaveFieldReader& reader, FranchiseData& franchise) {
    constexpr int most = std::numeric_limits<std::int32_t>::max();
    reader.Int("stars", franchise.stars, 0, most);
    reader.Int("runCount", franchise.runCount, 0, most);
    reader.Double("runEarnings", franchise.runEarnings, 0.0, std::numeric_limits<double>::max());
}

}  // namespace game
