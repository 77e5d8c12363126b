/*
 * Writes the two mute flags as a JSON object and reads them back into an existing GameSetting.
 * from_json only wraps the JSON in a SaveFieldReader and leaves the work to ReadRecord.
 */
#include "game/persistence/GameSetting.h"

#include "game/persistence/SaveFieldReader.h"

namespace game {

GameSetting::GameSetting() : muteMusic(false), muteSFX(false) {}

void to_json(nlohmann::ordered_json& json, const GameSetting& setting) {
    json = nlohmann::ordered_json::object();
    json["muteMusic"] = setting.muteMusic;
    json["muteSFX"] = setting.muteSFX;
}

void from_json(const nlohmann::ordered_json& json, GameSetting& setting) {
    ReadRecord(SaveFieldReader(json, "gameSetting"), setting);
}

void ReadRecord(const SaveFieldReader& reader, GameSetting& setting) {
    reader.Bool("muteMusic", setting.muteMusic);
    reader.Bool("muteSFX", setting.muteSFX);
}

}  // namespace game
