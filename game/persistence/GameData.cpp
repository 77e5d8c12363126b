/*
 * Turns the whole save into indented JSON text and back by handing each nested record to its own
 * conversion. Writing goes through to_json, whose assignment order is the key order in the text.
 * Reading goes through ReadRecord, which gives each record present a reader of its own and passes
 * the stalls their area's limits.
 */
#include "game/persistence/GameData.h"

#include "game/persistence/SaveDataLimits.h"
#include "game/persistence/SaveFieldReader.h"

namespace game {
namespace {

// Spaces per level of the pretty-printed file.
constexpr int kIndent = 4;

// Leaves `record` as it was when the key is missing, so the caller's starting values decide what
// an older save gets.
template <class Record, class... Limits>
void ReadNested(const SaveFieldReader& reader, const char* key, Record& record, const Limits&... limits) {
    if (reader.HasRecord(key)) ReadRecord(reader.Record(key), record, limits...);
}

}  // namespace

GameData::GameData() = default;

std::string GameData::ToJsonText() const { return nlohmann::ordered_json(*this).dump(kIndent); }

GameData GameData::FromJsonText(std::string_view text) {
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(text);
    GameData data;
    ReadRecord(SaveFieldReader(json, ""), data);
    return data;
}

void to_json(nlohmann::ordered_json& json, const GameData& data) {
    json = nlohmann::ordered_json::object();
    json["gameSetting"] = data.gameSetting;
    json["playerData"] = data.playerData;
    json["gateData"] = data.gateData;
    json["japanStall"] = data.japanStall;
    json["chinaStall"] = data.chinaStall;
    json["mexicoStall"] = data.mexicoStall;
    json["franchise"] = data.franchise;
    json["statistics"] = data.statistics;
}

void from_json(const nlohmann::ordered_json& json, GameData& data) {
    ReadRecord(SaveFieldReader(json, ""), data);
}

void ReadRecord(const SaveFieldReader& reader, GameData& data) {
    ReadNested(reader, "gameSetting", data.gameSetting);
    ReadNested(reader, "playerData", data.playerData);
    ReadNested(reader, "gateData", data.gateData);
    // The index is the area id; a swapped pair would bound one stall by another area's tables.
    const std::array<SaveDataLimits::Area, 3>& areas = SaveDataLimits::Get().areas;
    ReadNested(reader, "japanStall", data.japanStall, areas[0]);
    ReadNested(reader, "chinaStall", data.chinaStall, areas[1]);
    ReadNested(reader, "mexicoStall", data.mexicoStall, areas[2]);
    ReadNested(reader, "franchise", data.franchise);
    ReadNested(reader, "statistics", data.statistics);
}

}  // namespace game
