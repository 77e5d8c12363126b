#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/hud/RefreshTimer.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

// The Milestones popup: one line per milestone with its progress bar and its state (the share
// reached, the gems waiting, or done), and CLAIM, which pays every reward waiting at once.
// Refreshed when it opens and once a second while open. `dot`, on the buttons that open it,
// shows while rewards wait.
//
// Sits on an object that stays active (the marks are kept up to date while the popup is closed);
// `root` is the popup. Its lines are made by the scene, one per entry of Milestones::Table.
class MilestonesPopup : public engine::Component {
public:
    static constexpr float kRefreshSeconds = 1.0f;

    struct Line {
        engine::Image* bar = nullptr;     // filled image: the share reached
        engine::Text* state = nullptr;    // "57 %", "+5 gems", "DONE"
    };
    engine::GameObject* root = nullptr;   // the popup
    std::vector<Line> lines;              // by milestone index
    engine::Text* summary = nullptr;      // "8 of 21 reached"
    engine::Button* claimButton = nullptr;
    engine::Text* claimCaption = nullptr; // "CLAIM 15 GEMS"
    std::vector<engine::GameObject*> dots;  // "rewards wait" marks elsewhere in the HUD

    void Update() override;
    void Open();
    void Close();
    void Refresh();
    void OnClickClaim();

private:
    RefreshTimer refresh_{kRefreshSeconds};
};

}  // namespace game
