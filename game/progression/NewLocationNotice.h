#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

// The popup that announces a food area newly within reach (China at player level 20, Mexico
// at 45). It scales in, counts down to closing itself, and its go button takes the camera
// straight to the new area. Sits on the popup's panel, below `parent`, so showing `parent`
// shows it.
class NewLocationNotice : public engine::Component {
public:
    engine::GameObject* parent = nullptr;  // the popup's root, shown by the HUD
    engine::Button* closeBtn = nullptr;    // its click handlers (set by the scene) close the popup
    engine::Text* areaName = nullptr;      // the new area's title
    engine::Image* areaIcon_China = nullptr;
    engine::Image* areaIcon_Mexico = nullptr;
    engine::Text* autoOffDisplay = nullptr;  // the countdown line
    engine::Button* goBtn = nullptr;         // takes the camera to the announced area
    float autoOffAfter = 5.0f;      // s of game time before the popup closes itself; 0 or less: never
    float currentCountDown = 0.0f;  // s left
    int index = 0;                  // zone index of the announced area
    std::string china_title = "CHINESE CUISINE";
    std::string mexico_title = "MEXICAN CUISINE";

    static constexpr int kChinaZone = 2;   // camera zone of the China area
    static constexpr int kMexicoZone = 3;  // camera zone of the Mexico area
    static constexpr float kScaleInSeconds = 0.25f;
    static constexpr float kScaleInFrom = 0.1f;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Title, picture and zone for the level just reached (20 or 45); other levels change nothing.
    void SetupDisplay(int lv);
    void OnClickGo(int idx);

private:
    engine::Routine CountDown();
    void PressClose();

    engine::ScopedConnection goConnection_;
};

}  // namespace game
