/*
 * Writes one stall's upgrade levels to a JSON object and reads them back. A new record starts
 * closed with levels at 1, and the reader is given that same 1 as the lower bound, with the area's
 * own limits as the upper one.
 */
#include "game/persistence/StallLevel.h"

#include "game/persistence/SaveDataLimits.h"
#include "game/persistence/SaveFieldReader.h"

namespace game {

StallLevel::StallLevel()
    : isUnlocked(false),
      foodPriceLvl(1),
      stallCdTimeLvl(1),
      stallLvl(1),
      customerSpeedLvl(1),
      stallQueueSizeLvl(1),
      decorlvl{1, 1, 1, 1} {}

void to_json(nlohmann::ordered_json& json, const StallLevel& stall) {
    // Starting from a fresh object drops whatever json held. The assignments below fix the key
    // order, since ordered_json keeps insertion order.
    json = nlohmann::ordered_json::object();
    json["isUnlocked"] = stall.isUnlocked;
    json["foodPriceLvl"] = stall.foodPriceLvl;
    json["stallCdTimeLvl"] = stall.stallCdTimeLvl;
    json["stallLvl"] = stall.stallLvl;
    json["customerSpeedLvl"] = stall.customerSpeedLvl;
    json["stallQueueSizeLvl"] = stall.stallQueueSizeLvl;
    json["decorlvl"] = stall.decorlvl;
}

void from_json(const nlohmann::ordered_json& json, StallLevel& stall) {
    ReadRecord(SaveFieldReader(json, "stall"), stall, SaveDataLimits::Get().anyArea);
}

void ReadRecord(const SaveFieldReader& reader, StallLevel& stall, const SaveDataLimits::Area& limits) {
    reader.Bool("isUnlocked", stall.isUnlocked);
    // Keys must match those in to_json; nothing else ties the two lists together.
    reader.Int("foodPriceLvl", stall.foodPriceLvl, 1, limits.maxFoodPriceLvl);
    reader.Int("stallCdTimeLvl", stall.stallCdTimeLvl, 1, limits.maxStallCdTimeLvl);
    reader.Int("stallLvl", stall.stallLvl, 1, limits.maxStallLvl);
    reader.Int("customerSpeedLvl", stall.customerSpeedLvl, 1, limits.maxCustomerSpeedLvl);
    reader.Int("stallQueueSizeLvl", stall.stallQueueSizeLvl, 1, limits.maxStallQueueSizeLvl);
    reader.IntArray("decorlvl", stall.decorlvl, 1, limits.maxDecorLvl);
}

}  // namespace game
