#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

namespace game {

class SaveFieldReader;

// The player's balances and level, kept in the save file.
struct PlayerData {
    PlayerData();

    double gold;        // gold balance as the plain quantity of an IdleNumber; 0 in a new game
    double gem;         // gem balance, same form; 0 in a new game
    std::int32_t level; // player level, from 1; 1 in a new game
    float exp;          // experience gathered towards the next level; 0 in a new game

    bool operator==(const PlayerData&) const = default;
};

// JSON object with the keys "gold", "gem", "level", "exp", in that order. An amount that is
// not a finite number cannot be written as JSON: it is written as the nearest finite value
// (0 for NaN) with a warning, so the file always reads back.
void to_json(nlohmann::ordered_json& json, const PlayerData& player);
void from_json(const nlohmann::ordered_json& json, PlayerData& player);
// Balances and experience below 0 read as 0; the level is brought into the level table.
void ReadRecord(const SaveFieldReader& reader, PlayerData& player);

}  // namespace game
