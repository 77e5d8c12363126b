#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "apps/parkidle-sim/RunRecorder.h"
#include "apps/parkidle-sim/SimOptions.h"

namespace sim {

class SimSession;
struct PlayerStats;

// The summary of a run: gold, gems, level, time to levels 20 and 45, gold per hour, each stage's
// throughput and the stage that limits income, area openings, what the player did and the
// final state. Only game figures: the same seed, clock and inputs give the same bytes.
nlohmann::ordered_json BuildRunReport(const SimOptions& options, const SimSession& session,
                                      const RunRecorder& recorder, const PlayerStats* player);
// The summary for a person to read.
std::string RunReportText(const nlohmann::ordered_json& report);
// One row per sampled minute.
std::string RunCsv(const RunRecorder& recorder);
// Gold, income per second and level over time, area openings marked; a self-contained SVG.
std::string RunSvg(const RunRecorder& recorder);

// Writes `text` to `path`; false (with a log line) when it could not.
bool WriteTextFile(const std::string& path, const std::string& text);

}  // namespace sim
