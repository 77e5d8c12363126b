/*
 * Settles one sale: works out the amount, counts the guest, credits the wallet, shows the text and
 * grants experience. The shorter overload only supplies the seller's own position for the text. A
 * manager whose instance pointer is null has its step skipped, and the amount is still returned.
 */
#include "game/park/ServicePayment.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/economy/GoldManager.h"
#include "game/economy/UserLevel.h"
#include "game/hud/FloatingText.h"
#include "game/insight/ParkStatistics.h"
#include "game/park/ObjectTemplate.h"
#include "game/progression/Franchise.h"

namespace game {

IdleNumber PayForService(IdleNumber price, bool doubled, const ObjectTemplate& floatingText, engine::Component& seller) {
    return PayForService(price, doubled, floatingText, seller, seller.transform().position());
}

IdleNumber PayForService(IdleNumber price, bool doubled, const ObjectTemplate& floatingText, engine::Component& seller,
                         glm::vec3 textAt) {
    IdleNumber amount = price;
    if (doubled) amount = amount * IdleNumber(2, 0);
    // The bonus applies to the price after doubling: 50 becomes 100 first. Wallet, text and return
    // value all use the result.
    amount = Franchise::WithIncomeBonus(amount);
    // Counted first, so the sale's write of the save carries it.
    if (ParkStatistics::Instance) ParkStatistics::Instance->CountGuestServed();
    if (GoldManager::instance) GoldManager::instance->AddGold(amount);
    if (engine::GameObject* text = floatingText.Instantiate(&seller.gameObject(), textAt)) {
        FloatingText::SetAmount(*text, amount);
    }
    if (UserLevel::Instance) UserLevel::Instance->GrantExperience(1, false);
    return amount;
}

}  // namespace game
