#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/progression/AreaUpgradePriceTxtGroup.h"
#include "game/progression/GateUpgradePriceTxtGroup.h"

namespace game {

struct GateLevel;
struct StallLevel;

// Writes the price of every upgrade's next level on the gate and area panels; at the maximum
// the tables' end row gives the price shown. Reached through `Instance`.
class AreaUIPrice : public engine::Component {
public:
    static inline AreaUIPrice* Instance = nullptr;

    GateUpgradePriceTxtGroup gatePriceTextGroup;
    std::vector<AreaUpgradePriceTxtGroup> areaPriceTextGroupList;  // one per area, in Id order

    void Awake() override;
    void OnDestroy() override;

    void UpdateGatePriceUI(const GateLevel& gateLvlData);
    void UpdateArealUI(int id, const StallLevel& stallLvlData);
};

}  // namespace game
