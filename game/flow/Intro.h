#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/flow/SceneNames.h"

namespace engine {
class VideoPlayer;
}

namespace game {

// The intro scene's conductor: plays the intro video, then loads the park scene. A video that
// fails or never gets ready must not keep the player on a black screen, so every wait has a
// real-time limit and a failure goes straight on to the park.
class Intro : public engine::Component {
public:
    engine::VideoPlayer* videoPlayer = nullptr;  // plays the intro clip; set by the scene

    // Seconds of real time the video may take to get ready before the intro gives up on it.
    float prepareTimeout = 5.0f;
    // Seconds of real time the video may play beyond its own length (a stalled or looping clip).
    float playOverrun = 2.0f;
    // The scene loaded when the intro is over.
    std::string nextSceneName = kParkSceneName;

    void Start() override;
    void OnDestroy() override;

    engine::Routine playVideo();

private:
    engine::ScopedConnection errorConnection_;
    bool videoFailed_ = false;
    std::string videoError_;
};

}  // namespace game
