#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/park/ObjectTemplate.h"

namespace engine {
class GameObject;
}

namespace game {

// Shows a short loading notice over the game when an ad was asked for and none was ready.
// Lives on the ads service's object.
class AdsHelper : public engine::Component {
public:
    // Builds one loading notice under the given parent and returns it; set by the scene.

    static constexpr float kNoticeSeconds = 1.2f;  // s of game time a notice stays

    ObjectTemplate loadingAdTemplate;
    int overlaySortingOrder = 90;  // the overlay's canvas draws above the HUD and its popups
    engine::Ref<engine::GameObject> canvasGO;  // the overlay "PopUpAdsLoadingCanvas", made on first use

    // Puts one notice on the overlay for kNoticeSeconds.
    void ShowAdLoading();

    void OnDestroy() override;
};

}  // namespace game
