#pragma once

#include "apps/parkidle-sim/SimOptions.h"

namespace sim {

// The "run" command: plays the game for the given time and prints (and writes) the summary.
int RunSimulation(const SimOptions& options);

}  // namespace sim
