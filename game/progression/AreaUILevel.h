#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/progression/AreaInfoTextGroup.h"
#include "game/progression/GateInfoTextGroup.h"

namespace game {

struct GateLevel;
struct StallLevel;

// Writes the level texts, the current booth ticket prices, the decoration bonus texts and the
// profit per second of the gate and area panels. Reached through `Instance`.
class AreaUILevel : public engine::Component {
public:
    static inline AreaUILevel* Instance = nullptr;

    GateInfoTextGroup gateInfoTextGroup;
    std::vector<AreaInfoTextGroup> AreaInfoTextGroupList;  // one per area, in Id order

    void Awake() override;
    void OnDestroy() override;

    void UpdateGateUI(const GateLevel& gateLvlData);
    void UpdateArealUI(int id, const StallLevel& stallLvlData);
    void UpdateGateProfitPerSec(const std::string& profit);
    void UpdateAreaProfitPerSec(int id, const std::string& profit);

    // A bonus fraction as the panels show it: the single-precision product with 100 in its
    // general text form, in the current culture (Bonus puts it in a line).
    static std::string Percent(float fraction);
    // A decoration's line: "Frequency +16 %", the number in the current culture's format.
    static std::string Bonus(const std::string& what, float fraction);
};

}  // namespace game
