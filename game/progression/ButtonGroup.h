#pragma once

#include <memory>
#include <string>

namespace engine {
class GameObject;
struct Sprite;
}  // namespace engine

namespace game {

// One zone of the navigation bar.
struct ButtonGroup {
    std::string name;
    // The plain presentation: a tick mark, the zone button, its locked look and two name
    // labels. Of these the bar itself only binds `button`.
    engine::GameObject* tick = nullptr;
    engine::GameObject* button = nullptr;
    engine::GameObject* underLvlButtn = nullptr;
    engine::GameObject* nametxt = nullptr;
    engine::GameObject* disableNametxt = nullptr;
    int unlockLvl = 1;        // player level that opens the zone
    bool isUnlocked = false;  // opened in this run; rebuilt from the player level every run
    // The icon presentation: the zone's icon button (an Image and a Button) sliding on the bar.
    engine::GameObject* NavIconBtn = nullptr;
    std::shared_ptr<const engine::Sprite> activeSprite;    // icon of the current zone
    std::shared_ptr<const engine::Sprite> inactiveSprite;  // icon of another opened zone
};

}  // namespace game
