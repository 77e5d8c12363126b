#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "game/economy/IdleNumber.h"

namespace game {

// The one reader of the per-area upgrade and cost tables. Every look-up takes an area id
// (0 Japan, 1 China, 2 Mexico) and a level, reads one column of the row whose id is that level,
// and returns it as a plain value or an IdleNumber built from the row's pair (not normalised).
//
// Callers pass the current level for the current value and level + 1 for the price of the next
// level or to learn whether one exists (a 0 or an empty stall array there means the maximum).
// Any other area id gives the neutral value of the look-up; so does a level without a row, and a
// decoration level past the end of the decoration column.
class AreaDataManager : public engine::Component {
public:
    ~AreaDataManager() override;

    // The live component, or nullptr while none exists; set and cleared by the component itself.
    static inline AreaDataManager* Instance = nullptr;

    // A second copy destroys itself; the first becomes the instance.
    void Awake() override;
    void OnDestroy() override;

    static IdleNumber GetFoodPrice(int areaId, int lvl);          // other area: (0, 0)
    static IdleNumber GetFoodPrice_Cost(int areaId, int lvl);     // other area: (0, 0)
    static float GetCookingSpeed(int areaId, int lvl);            // seconds; other area: 0
    static IdleNumber GetCookingSpeed_Cost(int areaId, int lvl);  // other area: (0, 0)
    // The table's own array (model, stands, chefs, price bonus); the caller must not change it.
    // Other area: nullptr. Empty past the last stall level.
    static const std::vector<float>* GetStallInfo(int areaId, int lvl);
    static std::optional<IdleNumber> GetStall_Cost(int areaId, int lvl);          // other area: none
    static float GetCustomerSpeed(int areaId, int lvl);                           // multiplier; other area: 0
    static std::optional<IdleNumber> GetCustomerSpeed_Cost(int areaId, int lvl);  // other area: none
    static int GetQueueSize(int areaId, int lvl);                                 // guests; other area: 0
    static std::optional<IdleNumber> GetQueueSize_Cost(int areaId, int lvl);      // other area: none

    // Additional lines of decoration 1 (truncated to int); other area: 0.
    static int GetDecor1Stat(int areaId, int lvl);
    static std::optional<IdleNumber> GetDecor1_Cost(int areaId, int lvl);  // other area: none
    static int GetDecor1_Lvl(int areaId, int lvl);    // player level required; other area: -1
    static float GetDecor2Stat(int areaId, int lvl);  // price bonus fraction; other area: 0
    static std::optional<IdleNumber> GetDecor2_Cost(int areaId, int lvl);
    static int GetDecor2_Lvl(int areaId, int lvl);
    static float GetDecor3Stat(int areaId, int lvl);  // price bonus fraction; other area: 0
    static std::optional<IdleNumber> GetDecor3_Cost(int areaId, int lvl);
    static int GetDecor3_Lvl(int areaId, int lvl);
    static float GetDecor4Stat(int areaId, int lvl);  // cooking-time reduction; other area: 0
    static std::optional<IdleNumber> GetDecor4_Cost(int areaId, int lvl);
    static int GetDecor4_Lvl(int areaId, int lvl);
};

}  // namespace game
