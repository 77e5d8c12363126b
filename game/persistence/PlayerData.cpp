/*
 * Stores the player's balances, level and experience as JSON and reads them back. Floating-point
 * values pass through Writable on the way out, so the text holds only finite numbers, and each
 * field is held to its own range on the way in.
 */
#include "game/persistence/PlayerData.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "game/persistence/SaveDataLimits.h"
#include "game/persistence/SaveFieldReader.h"

namespace game {
namespace {

// Gives infinity the largest finite value of its sign and NaN 0, since the JSON library dumps
// either as null, which is not a number. An infinite float becomes the float maximum, not the
// double one, so exp still fits the upper bound in ReadRecord.
template <class Number>
Number Writable(Number value, const char* field) {
    if (std::isfinite(value)) return value;
    Number used = 0;
    if (std::isinf(value))
        used = value > 0 ? std::numeric_limits<Number>::max() : std::numeric_limits<Number>::lowest();
    engine::Log::Warning(std::string("Save value playerData.") + field +
                         " is not a finite number; writing " + nlohmann::ordered_json(used).dump());
    return used;
}

}  // namespace

PlayerData::PlayerData() : gold(0.0), gem(0.0), level(1), exp(0.0f) {}

void to_json(nlohmann::ordered_json& json, const PlayerData& player) {
    json = nlohmann::ordered_json::object();
    json["gold"] = Writable(player.gold, "gold");
    json["gem"] = Writable(player.gem, "gem");
    json["level"] = player.level;
    json["exp"] = Writable(player.exp, "exp");
}

void from_json(const nlohmann::ordered_json& json, PlayerData& player) {
    ReadRecord(SaveFieldReader(json, "playerData"), player);
}

void ReadRecord(const SaveFieldReader& reader, PlayerData& player) {
    // The wallet allows a balance below zero and saves it; any finite amount loads as it was
    // saved (the JSON reader already refuses numbers beyond the double range).
    constexpr double maxAmount = std::numeric_limits<double>::max();
    reader.Double("gold", player.gold, std::numeric_limits<double>::lowest(), maxAmount);
    reader.Double("gem", player.gem, std::numeric_limits<double>::lowest(), maxAmount);
    reader.Int("level", player.level, 1, SaveDataLimits::Get().maxPlayerLevel);
    reader.Float("exp", player.exp, 0.0f, std::numeric_limits<float>::max());
}

}  // namespace game
