#pragma once

#include "engine/core/Component.h"

namespace game {

// The gate's upgrade levels turned into the gate's behaviour, and its income per second.
class GateManager : public engine::Component {
public:
    double currentProfit = 0.0;  // gold per second from the last profit computation
};

}  // namespace game
