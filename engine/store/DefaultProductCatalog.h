#pragma once

#include <string_view>

namespace engine {

// The gem packs of the game, in the catalogue's JSON form: the text of the "IAPProductCatalog"
// resource and what the simulated store sells unless told otherwise. Six consumable packs, each
// at its own price, cheapest first.
class DefaultProductCatalog {
public:
    static std::string_view Json();
};

}  // namespace engine
