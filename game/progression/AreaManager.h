#pragma once

#include "engine/core/Component.h"

namespace game {

// One food area's upgrade levels turned into the area's behaviour, and its income per second.
class AreaManager : public engine::Component {
public:
    int areaId = 0;              // 0 Japan, 1 China, 2 Mexico
    double currentProfit = 0.0;  // gold per second from the last profit computation
};

}  // namespace game
