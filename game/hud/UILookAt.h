#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
}

namespace game {

// Turns a world-space label to face the same way as the main camera, so it reads flat on screen.
class UILookAt : public engine::Component {
public:
    engine::Ref<engine::Camera> mainCam;  // the main camera, found on the first frame
    bool isStatic = false;              // face the camera once instead of every frame

    void Start() override;
    void LateUpdate() override;

private:
    void FaceCamera();
};

}  // namespace game
