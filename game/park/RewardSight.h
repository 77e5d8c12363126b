#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "game/economy/IdleNumber.h"
#include "game/park/ObjectTemplate.h"

namespace engine {
class Button;
}

namespace game {

// A tappable reward point in a food area: pays 5 to 10 times the stall's food price, then
// rests for about half a minute before it can be tapped again.
class RewardSight : public engine::Component {
public:
    engine::Button* rewardBttn = nullptr;  // the button in the world
    ObjectTemplate floatingTextTemplate;   // the gold text shown at each reward
    glm::vec3 offset{0.0f};                // added to the floating text's own offset
    IdleNumber price{0, 0};                // the area stall's current food price

    void OnClickRewardBttn();
    void SetPrice(IdleNumber newPrice) { price = newPrice; }
    engine::Routine ResetReward();

    void Start() override;

private:
    void SetInteractable(bool on);

    engine::ScopedConnection clickConnection_;
};

}  // namespace game
