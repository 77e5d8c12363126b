#include "engine/nav/NavMeshSource.h"

#include <algorithm>

#include <glm/common.hpp>

namespace engine {

void NavMeshSource::AddWalkableRect(float minX, float minZ, float maxX, float maxZ, float y) {
    if (minX > maxX) std::swap(minX, maxX);
    if (minZ > maxZ) std::swap(minZ, maxZ);
    AddWalkableTriangle({minX, y, minZ}, {minX, y, maxZ}, {maxX, y, maxZ});
    AddWalkableTriangle({minX, y, minZ}, {maxX, y, maxZ}, {maxX, y, minZ});
}

void NavMeshSource::AddWalkableTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    // Recast takes a triangle as ground only when its normal points up; the y part of the
    // normal (b - a) x (c - a) tells which way this one faces.
    const glm::vec3 e0 = b - a;
    const glm::vec3 e1 = c - a;
    const float normalY = e0.z * e1.x - e0.x * e1.z;
    if (normalY < 0.0f) std::swap(b, c);
    triangles_.push_back(AddVertex(a));
    triangles_.push_back(AddVertex(b));
    triangles_.push_back(AddVertex(c));
}

void NavMeshSource::AddObstacle(const NavObstacle& obstacle) { obstacles_.push_back(obstacle); }

void NavMeshSource::AddObstacleBox(glm::vec3 minCorner, glm::vec3 maxCorner) {
    NavObstacle box;
    box.center = (minCorner + maxCorner) * 0.5f;
    box.halfExtents = glm::abs(maxCorner - minCorner) * 0.5f;
    obstacles_.push_back(box);
}

void NavMeshSource::Clear() {
    vertices_.clear();
    triangles_.clear();
    obstacles_.clear();
}

int NavMeshSource::AddVertex(glm::vec3 v) {
    vertices_.push_back(v.x);
    vertices_.push_back(v.y);
    vertices_.push_back(v.z);
    return static_cast<int>(vertices_.size() / 3) - 1;
}

}  // namespace engine
