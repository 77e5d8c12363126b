#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

// A developer tool that saves numbered screenshots ("ScreenShot0.png", "ScreenShot1.png", ...);
// the number survives restarts in the stored preferences. Nothing in the game starts it.
class ScreenCaptureImage : public engine::Component {
public:
    int size = 1;                            // scale factor of the captures
    int num = 0;                             // number of the next capture
    std::string ImageIndex = "ImageIndex";   // stored-preferences key of `num`

    void Start() override;
    engine::Routine TakeScreenshot();
    void OnScreenShot() {}
};

}  // namespace game
