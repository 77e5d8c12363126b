#pragma once

#include <nlohmann/json.hpp>

namespace game {

class SaveFieldReader;

// The player's sound settings, kept in the save file.
struct GameSetting {
    GameSetting();

    bool muteMusic;  // music bus muted; false in a new game
    bool muteSFX;    // sound-effects bus muted; false in a new game

    bool operator==(const GameSetting&) const = default;
};

// JSON object with the keys "muteMusic", "muteSFX", in that order.
void to_json(nlohmann::ordered_json& json, const GameSetting& setting);
// Missing keys keep the values already in `setting`; see SaveFieldReader.
void from_json(const nlohmann::ordered_json& json, GameSetting& setting);
void ReadRecord(const SaveFieldReader& reader, GameSetting& setting);

}  // namespace game
