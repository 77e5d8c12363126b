#pragma once

#include <array>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "frontend/MeshLibrary.h"

namespace frontend {

// Draws every active object that carries an enabled engine::MeshRenderer, from
// engine::Camera::main, lit by engine::Light::sun. One instanced draw call per shape.
class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool ok() const { return program_ != 0; }
    // Renders into the current framebuffer of the given pixel size.
    void Render(int width, int height);
    std::size_t lastInstanceCount() const { return lastInstances_; }

private:
    struct Instance {
        glm::mat4 model;
        glm::vec4 colour;
    };
    struct ShapeBuffers {
        unsigned vao = 0;
        unsigned vertices = 0;
        unsigned instances = 0;
        int vertexCount = 0;
        std::vector<Instance> batch;
    };

    unsigned program_ = 0;
    int viewProjection_ = -1, lightDirection_ = -1, lightColour_ = -1, ambient_ = -1, eye_ = -1, fogColour_ = -1;
    std::array<ShapeBuffers, kMeshShapeCount> shapes_{};
    std::size_t lastInstances_ = 0;
};

}  // namespace frontend
