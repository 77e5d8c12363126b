#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/LensSettings.h"

namespace engine {

class Camera;
class GameObject;

// A shot for the rendering camera: it follows a target object at a fixed world-space offset,
// aims at it, and carries the lens. Every late frame (after the target moved) it places itself
// and the camera it drives, and copies its lens to that camera. Game code moves the target and
// changes the offset or the lens; it never moves the rendering camera itself.
class VirtualCamera : public Component {
public:
    Ref<GameObject> follow;                   // the followed object; none: the shot stays where it is
    glm::vec3 followOffset{0.0f, 10.0f, -10.0f};  // metres, world space, from the target to the camera
    bool aimAtFollow = true;                  // look at the target; false keeps this object's rotation
    LensSettings lens;
    Ref<Camera> camera;                       // the camera driven; none: Camera::main

    void Start() override;
    void LateUpdate() override;

    // Places the shot and the driven camera now (Start and LateUpdate call it).
    void Apply();
    // The camera Apply drives, or null.
    Camera* OutputCamera() const;
};

}  // namespace engine
