/*
 * Reads and writes one process-wide guest limit, never stored below 1.
 */
#include "game/scenes/ParkSettings.h"

#include <algorithm>

namespace game {

int ParkSettings::mostGuests() { return mostGuests_; }

void ParkSettings::SetMostGuests(int guests) { mostGuests_ = std::max(1, guests); }

}  // namespace game
