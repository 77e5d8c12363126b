/*
 * Places this object at its follow target plus an offset, optionally facing the target, then
 * copies its pose and lens to the output camera. Start applies this once and LateUpdate repeats
 * it.
 */
#include "engine/render/VirtualCamera.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

constexpr float kMinAimDistance = 1e-4f;  // metres; closer than this the aim keeps the last rotation

}  // namespace

void VirtualCamera::Start() { Apply(); }

void VirtualCamera::LateUpdate() { Apply(); }

// An assigned camera wins; otherwise Camera::main is read afresh on each call, so the next Apply
// follows a change of main camera.
Camera* VirtualCamera::OutputCamera() const { return camera ? camera.get() : Camera::main; }

void VirtualCamera::Apply() {
    Transform& shot = transform();
    if (GameObject* target = follow.get()) {
        const glm::vec3 targetPosition = target->transform().position();
        shot.SetPosition(targetPosition + followOffset);
        if (aimAtFollow && glm::length(followOffset) > kMinAimDistance) shot.LookAt(targetPosition);
    }
    Camera* output = OutputCamera();
    if (!output) return;
    Transform& view = output->transform();
    // When this object carries the output camera itself, the pose is already in place and only the
    // lens needs copying.
    if (&view != &shot) {
        view.SetPosition(shot.position());
        view.SetRotation(shot.rotation());
    }
    output->fieldOfView = lens.fieldOfView;
    output->orthographicSize = lens.orthographicSize;
    output->orthographic = lens.orthographic;
    output->nearClip = lens.nearClipPlane;
    output->farClip = lens.farClipPlane;
}

}  // namespace engine
