/*
 * Shows a lane's pieces from the front of the list, up to a requested count.
 */
#include "game/park/Lane.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

void Lane::UpdateLaneSize(int count) {
    const int pieces = static_cast<int>(laneList.size());
    if (count > pieces) {
        engine::Log::Warning("Lane " + name() + ": lane size " + std::to_string(count) + " beyond its " +
                             std::to_string(pieces) + " pieces");
        // Clamping keeps the loop inside the list: a count of 7 with 5 pieces shows all 5 after
        // the warning.
        count = pieces;
    }
    for (int i = 0; i < count; ++i)
        if (laneList[i]) laneList[i]->SetActive(true);
}

void Lane::MaxOutLaneSize() {
    UpdateLaneSize(static_cast<int>(laneList.size()));
}

}  // namespace game
