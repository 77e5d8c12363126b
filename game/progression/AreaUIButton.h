#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/progression/AreaUpgradebttnGroup.h"
#include "game/progression/GateUpgradeButtonGroup.h"

namespace game {

class AreaManager;
class GateManager;
struct GateLevel;
struct StallLevel;

// The upgrade buttons of the gate and the three areas. Binds every button to its manager on
// the first frame, and after every change of gold, level or player level decides which
// buttons can be pressed, which are locked by a level requirement, and where the
// upgrade-available marks and the HUD's decoration notices show. Reached through `Instance`.
class AreaUIButton : public engine::Component {
public:
    static inline AreaUIButton* Instance = nullptr;

    GateManager* gateManager = nullptr;
    std::vector<AreaManager*> areaManagerList;  // areas in Id order 0, 1, 2
    GateUpgradeButtonGroup gateBttnGroup;
    std::vector<AreaUpgradebttnGroup> areaBttnGroupList;  // one per area, in Id order

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetupButtons();
    void UpdateGateUIButtons(const GateLevel& gateLvlData);
    void UpdateAreaUIButtons(int id, const StallLevel& stallLvlData);
    // The same refreshes with the managers' own records; nothing while a record is missing.
    void UpdateGateUIButtons();
    void UpdateAreaUIButtons(int id);
    void UpdateAllUIButtons();
    // Brings the construction site of China (level 20) or Mexico (level 45) into view.
    void UnlockNewLocation(int lv);

private:
    std::vector<engine::ScopedConnection> bindings_;  // the panel buttons' handlers
    engine::ScopedConnection goldConnection_;       // the wallet's changes refresh what is affordable
    engine::ScopedConnection progressConnection_;   // a level-up refreshes and may open a site
};

}  // namespace game
