#pragma once

namespace engine {
class GameObject;
}

namespace game {

class FirstMinuteGuide;
struct ParkSceneRefs;

// Objects of the park scene built by the guide's builder: "GuideCanvas" above the HUD (under the
// settings) with "GuideHand" and "GuideTip" / "GuideTipText". None of it takes a tap.
struct GuideRefs {
    FirstMinuteGuide* guide = nullptr;
    engine::GameObject* hand = nullptr;
    engine::GameObject* tip = nullptr;
};

// Builds the first-minute guide. Runs last: it watches the HUD's popups, the report, the BEST
// mark and the areas' construction sites.
void BuildGuideLayout(ParkSceneRefs& refs);

}  // namespace game
