#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/persistence/FranchiseData.h"
#include "game/persistence/GameSetting.h"
#include "game/persistence/GateLevel.h"
#include "game/persistence/PlayerData.h"
#include "game/persistence/StallLevel.h"
#include "game/persistence/StatisticsData.h"

namespace game {

class SaveFieldReader;

// All progress of a player: the root object of the save file. A new game is a GameData built
// by its constructor.
struct GameData {
    GameData();

    GameSetting gameSetting;  // sound settings
    PlayerData playerData;    // balances, level and experience
    GateLevel gateData;       // gate upgrade levels
    StallLevel japanStall;    // area id 0
    StallLevel chinaStall;    // area id 1
    StallLevel mexicoStall;   // area id 2
    FranchiseData franchise;  // stars and parks sold
    StatisticsData statistics;  // lifetime figures and milestones

    bool operator==(const GameData&) const = default;

    // The save file's text: pretty-printed JSON, keys in declaration order, ASCII only.
    std::string ToJsonText() const;
    // Parses a save file's text. Throws nlohmann::json::exception for text that is not JSON and
    // SaveFormatError for JSON not shaped like a save. Missing records and keys keep their
    // new-game values; values out of range are brought back with a warning.
    static GameData FromJsonText(std::string_view text);
};

// JSON object with the keys "gameSetting", "playerData", "gateData", "japanStall",
// "chinaStall", "mexicoStall", "franchise", "statistics", in that order.
void to_json(nlohmann::ordered_json& json, const GameData& data);
void from_json(const nlohmann::ordered_json& json, GameData& data);
void ReadRecord(const SaveFieldReader& reader, GameData& data);

}  // namespace game
