#pragma once

#include <array>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/MeshRenderer.h"

namespace frontend {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
};

// Builds the low-poly triangle lists of every engine::MeshShape (flat normals, unit size).
std::vector<MeshVertex> BuildMesh(engine::MeshShape shape);

inline constexpr int kMeshShapeCount = 8;

}  // namespace frontend
