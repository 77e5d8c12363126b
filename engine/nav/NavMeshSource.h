#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/nav/NavObstacle.h"

namespace engine {

// What the navigation mesh is built from: the park's walkable ground as triangles, and the
// obstacles cut out of it. Gathered by the scene when it loads.
class NavMeshSource {
public:
    // A flat rectangle of ground at height y, from (minX, minZ) to (maxX, maxZ).
    void AddWalkableRect(float minX, float minZ, float maxX, float maxZ, float y = 0.0f);
    // A triangle of ground; its winding does not matter (it is turned to face up).
    void AddWalkableTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c);
    void AddObstacle(const NavObstacle& obstacle);
    // An axis-aligned box from its lower and upper corners.
    void AddObstacleBox(glm::vec3 minCorner, glm::vec3 maxCorner);

    void Clear();
    bool empty() const { return triangles_.empty(); }

    // x, y, z of each vertex.
    const std::vector<float>& vertices() const { return vertices_; }
    // Three vertex indices per triangle, counter-clockwise seen from above.
    const std::vector<int>& triangles() const { return triangles_; }
    int triangleCount() const { return static_cast<int>(triangles_.size() / 3); }
    const std::vector<NavObstacle>& obstacles() const { return obstacles_; }

private:
    int AddVertex(glm::vec3 v);

    std::vector<float> vertices_;
    std::vector<int> triangles_;
    std::vector<NavObstacle> obstacles_;
};

}  // namespace engine
