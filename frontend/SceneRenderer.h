#pragma once

#include <array>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "frontend/MeshLibrary.h"

namespace engine {
class ParticleEffect;
class SkeletonGraphic;
}  // namespace engine

namespace frontend {

// Draws every active object that carries an enabled engine::MeshRenderer, from
// engine::Camera::main, lit by engine::Light::sun. Opaque meshes first, front to back, one
// instanced call per shape (two when some are mirrored), their far sides culled, the ground last; then soft round shadows on the ground under every mesh that casts one (one more
// instanced call); then the see-through meshes, back to front.
// The same walk over the scene notes the playing particle effects and skeletal animations, which
// the UI layer draws on top.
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
    std::size_t lastShadowCount() const { return shadows_.size(); }
    // CPU seconds of the last Render spent walking the scene and filling the batches.
    double lastBuildCpuSeconds() const { return lastBuildCpuSeconds_; }
    // Found by the last Render (active and enabled), in scene order.
    const std::vector<engine::ParticleEffect*>& particleEffects() const { return particles_; }
    const std::vector<engine::SkeletonGraphic*>& skeletons() const { return skeletons_; }
    // The height of the ground the shadows lie on: the largest plane's, else 0.
    float groundHeight() const { return groundHeight_; }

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
        // Opaque instances first (the mirrored ones from `mirroredFrom` on), then the see-through ones.
        std::vector<Instance> batch;
        std::size_t mirroredFrom = 0;
        std::size_t opaqueCount = 0;
    };

    struct Shadow {
        glm::vec4 centreAndStrength;  // x, y, z (metres) and darkness 0..1
        glm::vec4 radii;              // x and z half-extents (metres), unused, unused
    };
    bool BuildShadowProgram();
    void DrawShadows(const glm::mat4& viewProjection);

    unsigned program_ = 0;
    unsigned shadowProgram_ = 0;
    unsigned shadowVao_ = 0, shadowQuad_ = 0, shadowInstances_ = 0;
    int shadowViewProjection_ = -1;
    std::vector<Shadow> shadows_;
    std::vector<engine::ParticleEffect*> particles_;
    std::vector<engine::SkeletonGraphic*> skeletons_;
    float groundHeight_ = 0.0f;
    int viewProjection_ = -1, lightDirection_ = -1, lightColour_ = -1, ambient_ = -1, eye_ = -1, fogColour_ = -1;
    std::array<ShapeBuffers, kMeshShapeCount> shapes_{};
    std::size_t lastInstances_ = 0;
    double lastBuildCpuSeconds_ = 0.0;
};

}  // namespace frontend
