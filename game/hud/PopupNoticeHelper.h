#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

// Short text notices ("Purchase Complete") that show for 1.5 s on a canvas of their own above
// everything else.
class PopupNoticeHelper : public engine::Component {
public:
    // Builds one notice (a widget with a text somewhere inside) under the given parent.
    using Template = std::function<engine::GameObject&(engine::GameObject& parent)>;

    static constexpr const char* kCanvasName = "PopUpNoticeCanvas";
    static constexpr float kNoticeSeconds = 1.5f;  // s of game time a notice stays
    static constexpr int kCanvasSortingOrder = 100;  // above the HUD and its popups

    Template noticeTemplate;                // set in the scene
    engine::Ref<engine::GameObject> canvasGO;  // the notice canvas, made on first use

    // Shows `content` in a new notice for 1.5 s.
    void ShowAdLoading(const std::string& content);
    void CreateCanvas();

    void OnDestroy() override;
};

}  // namespace game
