/*
 * Stores the gate's upgrade levels as JSON and reads them back within the bounds of
 * SaveDataLimits. Reading through from_json or directly through ReadRecord takes the same path, so
 * both apply the same bounds. The constructor's levels equal the lower bounds in ReadRecord, so a
 * new game's gate meets them exactly.
 */
#include "game/persistence/GateLevel.h"

#include "game/persistence/SaveDataLimits.h"
#include "game/persistence/SaveFieldReader.h"

namespace game {

GateLevel::GateLevel()
    : transportSpeedLvl(1),
      transportSizeLvl(1),
      boothLineLvl(1),
      boothCdTimeLvl{1, 1, 1},
      boothPriceLvl{1, 1, 1},
      boothEvolveLvl{0, 0, 0},
      decorlvl{1, 1, 1} {}

void to_json(nlohmann::ordered_json& json, const GateLevel& gate) {
    json = nlohmann::ordered_json::object();
    json["transportSpeedLvl"] = gate.transportSpeedLvl;
    json["transportSizeLvl"] = gate.transportSizeLvl;
    json["boothLineLvl"] = gate.boothLineLvl;
    json["boothCdTimeLvl"] = gate.boothCdTimeLvl;
    json["boothPriceLvl"] = gate.boothPriceLvl;
    json["boothEvolveLvl"] = gate.boothEvolveLvl;
    json["decorlvl"] = gate.decorlvl;
}

void from_json(const nlohmann::ordered_json& json, GateLevel& gate) {
    ReadRecord(SaveFieldReader(json, "gateData"), gate);
}

void ReadRecord(const SaveFieldReader& reader, GateLevel& gate) {
    const SaveDataLimits& limits = SaveDataLimits::Get();
    reader.Int("transportSpeedLvl", gate.transportSpeedLvl, 1, limits.maxTransportSpeedLvl);
    reader.Int("transportSizeLvl", gate.transportSizeLvl, 1, limits.maxTransportSizeLvl);
    reader.Int("boothLineLvl", gate.boothLineLvl, 1, limits.maxBoothLineLvl);
    reader.IntArray("boothCdTimeLvl", gate.boothCdTimeLvl, 1, limits.maxBoothCdTimeLvl);
    reader.IntArray("boothPriceLvl", gate.boothPriceLvl, 1, limits.maxBoothPriceLvl);
    // Evolve levels count from 0, unlike the others; a lower bound of 1 would put the new game's
    // 0, 0, 0 out of range.
    reader.IntArray("boothEvolveLvl", gate.boothEvolveLvl, 0, limits.maxBoothEvolveLvl);
    reader.IntArray("decorlvl", gate.decorlvl, 1, limits.maxGateDecorLvl);
}

}  // namespace game
