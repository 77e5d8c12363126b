#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Toggle;
class Transform;
}  // namespace engine

namespace game {

// The settings panel: a music toggle and a sound-effects toggle over AudioManager's mute
// flags, the battery saver's toggle (BatterySaver), the larger-text toggle (LargerText) and the
// first-minute tips' toggle (GuideProgress), each change applied and saved at once. Sits on the panel object; opening the panel
// (activating it) shows the current settings and a banner ad, closing it removes the banner.
//
// The scene sets the toggles and the board before the panel is first active, and binds the
// toggles' changes to OnToggleSFX / OnToggleMusic and the close button to OnCloseSettingClick.
class SettingMenu : public engine::Component {
public:
    inline static const std::string IMAGE_TOGGLE_ON_PATH = "Sprites/toggle_setting_on";
    inline static const std::string IMAGE_TOGGLE_OFF_PATH = "Sprites/toggle_setting_off";

    static constexpr float kBoardStartScale = 0.1f;
    static constexpr float kBoardScaleSeconds = 0.125f;

    engine::Ref<engine::Toggle> sfxToggle;
    engine::Ref<engine::Toggle> musicToggle;
    engine::Ref<engine::Toggle> batterySaverToggle;
    engine::Ref<engine::Toggle> largerTextToggle;
    engine::Ref<engine::Toggle> tipsToggle;
    engine::Transform* settingBoard = nullptr;  // scaled in when the panel opens
    engine::Ref<engine::Image> sfxToggleIMG;    // the toggles' own images, found when created
    engine::Ref<engine::Image> musicToggleIMG;
    engine::Ref<engine::Image> batterySaverToggleIMG;
    engine::Ref<engine::Image> largerTextToggleIMG;
    engine::Ref<engine::Image> tipsToggleIMG;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnToggleSFX();
    void OnToggleMusic();
    void OnToggleBatterySaver();
    void OnToggleLargerText();
    void OnToggleTips();
    void OnCloseSettingClick();
    // Sets the toggles and their pictures from AudioManager's flags.
    void LoadDataFromAudio();
    // Sets the battery saver's, the larger text's and the tips' toggles and pictures from the
    // stored settings.
    void LoadBatterySaver();
};

}  // namespace game
