#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace engine {

// The procedural low-poly shapes the renderer knows. Sizes come from the object's scale:
// every shape fits a unit cube centred on the object (a plane is 1 × 1 in x and z).
enum class MeshShape {
    Box,
    Plane,      // flat ground, facing +Y
    Cylinder,   // axis along Y
    Cone,       // apex at +Y
    Sphere,
    Capsule,    // axis along Y
    Wedge,      // a roof: triangle prism along X
    Torus,      // ring in the XZ plane
};

// Marks an object to be drawn by the frontend with a flat-coloured procedural mesh.
// Meshes of the same shape are drawn instanced.
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshShape meshShape, glm::vec4 meshColour) : shape(meshShape), colour(meshColour) {}

    MeshShape shape = MeshShape::Box;
    glm::vec4 colour{0.8f, 0.8f, 0.8f, 1.0f};  // linear RGBA, 0..1
    glm::vec3 offset{0.0f};                     // metres, in the object's local space, before scaling
    glm::vec3 size{1.0f};                       // local size of the shape, multiplied with the object's scale
    bool castShadow = true;
};

}  // namespace engine
