/*
 * Both functions share one strict comparison: with a price of 100, a wallet of exactly 100 is
 * refused and nothing is removed.
 */
#include "game/progression/UpgradePayment.h"

#include "game/economy/GoldManager.h"

namespace game {

bool CanAfford(const std::optional<IdleNumber>& price) {
    if (!price || !GoldManager::instance) return false;
    return GoldManager::instance->currentGold > *price;
}

bool TryPay(const std::optional<IdleNumber>& price) {
    if (!CanAfford(price)) return false;
    GoldManager::instance->RemoveGold(*price);
    return true;
}

}  // namespace game
