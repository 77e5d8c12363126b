#pragma once

#include <vector>

#include "game/hud/CategoryType.h"
#include "game/hud/PuschaseItem.h"

namespace engine {
class Text;
}

namespace game {

// One category of the shop, filled in by the scene.
struct CategoryGroup {
    CategoryType type = CategoryType::Free;
    engine::Text* title = nullptr;
    std::vector<PuschaseItem> itemList;
};

}  // namespace game
