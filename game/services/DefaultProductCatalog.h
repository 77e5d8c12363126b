#pragma once

#include <string_view>

namespace game {

// The gem packs of the game, in the catalogue's JSON form: the text of the "IAPProductCatalog"
// resource and what the game's simulated store lists. Six consumable packs, each
// at its own price, cheapest first.
class DefaultProductCatalog {
public:
    static std::string_view Json();
};

}  // namespace game
