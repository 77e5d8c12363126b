#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace game {

class AreaManager;
class GateManager;

// The park's whole income per second on the HUD, under the wallet: the gate's ticket sales and
// every open area's food sales, as the managers last computed them (doubled income included).
class ParkIncomeText : public engine::Component {
public:
    GateManager* gate = nullptr;
    std::vector<AreaManager*> areas;
    engine::Text* text = nullptr;

    // Gold per second of the gate and the open areas.
    double Total() const;
    void Update() override;

private:
    double shown_ = -1.0;
};

}  // namespace game
