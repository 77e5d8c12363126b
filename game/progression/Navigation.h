#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/progression/ButtonGroup.h"

namespace engine {
struct Sprite;
}

namespace game {

// The bar of zone buttons that moves the camera between the park's zones. Zones open in list
// order as the player level reaches theirs; the current zone is marked. Reached through
// `Instance`.
//
// In the icon presentation every zone icon slides along the bar's x axis: kOpenX for an opened
// zone, kCurrentX for the current one, kHiddenX while the bar is hidden. An icon of a zone not
// yet opened keeps its place from the scene until Hide moves it.
class Navigation : public engine::Component {
public:
    static inline Navigation* Instance = nullptr;

    bool useIconNavInstead = true;             // sliding icons (true) or the plain zone buttons
    std::vector<ButtonGroup> buttonGroupList;  // one per zone, in zone-index order
    int currentIdx = 0;                        // the current zone
    bool isDisplay = false;                    // the bar is shown

    static constexpr float kOpenX = -45.0f;     // anchored x of an opened zone's icon
    static constexpr float kCurrentX = -90.0f;  // anchored x of the current zone's icon
    static constexpr float kHiddenX = 90.0f;    // anchored x of every icon while the bar is hidden
    static constexpr float kSlideSeconds = 0.25f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Shows the bar for the camera's current zone and opens the zones reached.
    void Init();
    void Hide();
    void UnlockNavigation();
    void SwitchZone(int index);
    // Opens the zone whose level equals the player level exactly and moves there.
    void ForceUnlock();
    bool getIsDisplay() const { return isDisplay; }

private:
    // Slides group i's icon to `x` with `sprite` (icon presentation only).
    void Slide(ButtonGroup& group, float x, const std::shared_ptr<const engine::Sprite>& sprite);

    std::vector<engine::ScopedConnection> zoneConnections_;  // one per zone button
    engine::ScopedConnection progressConnection_;  // a level-up may unlock zones
};

}  // namespace game
