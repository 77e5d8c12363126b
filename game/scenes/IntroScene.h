#pragma once

#include "game/flow/SceneNames.h"

namespace engine {
class Scene;
}

namespace game {

// The intro's clip: a few seconds of our own title animation.
inline constexpr const char* kIntroClipName = "parkidle_intro";
inline constexpr double kIntroClipSeconds = 3.0;

// Builds the intro scene: a camera on a small park logo, the intro video and its conductor,
// which loads the park scene when the video is over.
void BuildIntroScene(engine::Scene& scene);

}  // namespace game
