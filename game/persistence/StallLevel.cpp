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
    ReadRecord(SaveFieldReader(json, "stall"), stall);
}

void ReadRecord(const SaveFieldReader& reader, StallLevel& stall) {
    using Limits = SaveDataLimits;
    reader.Bool("isUnlocked", stall.isUnlocked);
    reader.Int("foodPriceLvl", stall.foodPriceLvl, 1, Limits::maxFoodPriceLvl);
    reader.Int("stallCdTimeLvl", stall.stallCdTimeLvl, 1, Limits::maxStallCdTimeLvl);
    reader.Int("stallLvl", stall.stallLvl, 1, Limits::maxStallLvl);
    reader.Int("customerSpeedLvl", stall.customerSpeedLvl, 1, Limits::maxCustomerSpeedLvl);
    reader.Int("stallQueueSizeLvl", stall.stallQueueSizeLvl, 1, Limits::maxStallQueueSizeLvl);
    reader.IntArray<4>("decorlvl", stall.decorlvl, 1, Limits::maxAreaDecorLvl);
}

}  // namespace game
