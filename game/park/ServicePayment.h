#pragma once

#include "game/economy/IdleNumber.h"

namespace engine {
class Component;
}

namespace game {

class ObjectTemplate;

// The end of one sale at a booth or a stall: the price (twice it during the doubled-income
// boost) goes into the wallet, a floating gold text rises at the seller, and the player earns
// one experience award. Returns the amount paid.
IdleNumber PayForService(IdleNumber price, bool doubled, const ObjectTemplate& floatingText, engine::Component& seller);

}  // namespace game
