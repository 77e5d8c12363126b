#include "game/hud/UILookAt.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace game {

void UILookAt::Start() {
    mainCam = engine::Camera::main;
    if (isStatic) FaceCamera();
}

void UILookAt::LateUpdate() {
    if (!isStatic) FaceCamera();
}

void UILookAt::FaceCamera() {
    // A camera that went away is replaced by the current main one.
    if (!mainCam) mainCam = engine::Camera::main;
    if (!mainCam) return;
    const engine::Transform& cam = mainCam->transform();
    transform().LookAt(transform().position() + cam.forward(), cam.up());
}

}  // namespace game
