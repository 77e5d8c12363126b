#pragma once

#include <glm/vec3.hpp>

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
// The same, with the gold text rising at `textAt` (world space): a seller whose own origin is
// not where the sale is seen puts it over the counter instead.
IdleNumber PayForService(IdleNumber price, bool doubled, const ObjectTemplate& floatingText, engine::Component& seller,
                         glm::vec3 textAt);

}  // namespace game
