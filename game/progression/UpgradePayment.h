#pragma once

#include <optional>

#include "game/economy/IdleNumber.h"

namespace game {

// The upgrade panels' price rule: an upgrade is bought only when the wallet holds strictly
// more than its price; no price (past the last level) and no wallet mean no sale.
bool CanAfford(const std::optional<IdleNumber>& price);

// Takes `price` from the wallet when CanAfford allows it; false leaves everything as it was.
bool TryPay(const std::optional<IdleNumber>& price);

}  // namespace game
