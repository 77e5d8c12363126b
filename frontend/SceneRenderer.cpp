#include "frontend/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <typeinfo>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/anim/ParticleEffect.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "frontend/GlHeaders.h"
#include "frontend/ShaderProgram.h"
#include "frontend/ThreadCpuClock.h"

namespace frontend {
namespace {

// Flat shading, worked out once per face rather than once per pixel (a software renderer pays for
// every pixel): each triangle takes the light of its provoking vertex, whose normal is the face's
// normal turned towards the viewer; only the fog, which grows with distance, is interpolated.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in mat4 model;
layout(location = 6) in vec4 colour;
uniform mat4 viewProjection;
uniform vec3 lightDirection;
uniform vec3 lightColour;
uniform vec3 ambient;
uniform vec3 eye;
flat out vec4 litColour;
out float fog;
void main() {
    vec4 world = model * vec4(position, 1.0);
    // The cofactor of the model's linear part keeps the normal square to its face under any scale.
    vec3 c0 = model[0].xyz;
    vec3 c1 = model[1].xyz;
    vec3 c2 = model[2].xyz;
    vec3 n = normal.x * cross(c1, c2) + normal.y * cross(c2, c0) + normal.z * cross(c0, c1);
    float size = length(n);
    n = size > 1e-12 ? n / size : vec3(0.0, 1.0, 0.0);
    vec3 toEye = eye - world.xyz;
    // Every point of a flat face sees the eye from the same side, so one vertex decides.
    if (dot(n, toEye) < 0.0) n = -n;
    float diffuse = max(dot(n, -lightDirection), 0.0);
    float sky = 0.5 + 0.5 * n.y;
    litColour = vec4(colour.rgb * (ambient * (0.7 + 0.3 * sky) + lightColour * diffuse * 0.75), colour.a);
    fog = clamp((length(toEye) - 60.0) / 140.0, 0.0, 0.6);
    gl_Position = viewProjection * world;
}
)";

// Fog blends the lit colour towards fogColour by at most 0.6. The vertex shader starts it at 60
// units from the eye: at 130 units it is (130 - 60) / 140 = 0.5, and from 144 units on it stays at
// 0.6.
const char* kFragmentShader = R"(#version 330 core
flat in vec4 litColour;
in float fog;
uniform vec3 fogColour;
out vec4 fragment;
void main() {
    fragment = vec4(mix(litColour.rgb, fogColour, fog), litColour.a);
}
)";

// Soft round shadows: a quad on the ground per casting mesh, darkest in the middle.
const char* kShadowVertexShader = R"(#version 330 core
layout(location = 0) in vec2 corner;
layout(location = 1) in vec4 centreAndStrength;
layout(location = 2) in vec4 radii;
uniform mat4 viewProjection;
out vec2 local;
out float strength;
void main() {
    local = corner;
    strength = centreAndStrength.w;
    vec3 c = centreAndStrength.xyz;
    gl_Position = viewProjection * vec4(c.x + corner.x * radii.x, c.y, c.z + corner.y * radii.y, 1.0);
}
)";

// The distance d is 0 in the middle of the quad and 1 where the ellipse meets its edges. The
// shadow keeps full strength out to 0.35 and is gone at 1, so the quad's corners, where d exceeds
// 1, stay invisible.
const char* kShadowFragmentShader = R"(#version 330 core
in vec2 local;
in float strength;
out vec4 fragment;
void main() {
    float d = length(local);
    float a = strength * (1.0 - smoothstep(0.35, 1.0, d));
    fragment = vec4(0.02, 0.03, 0.08, a);
}
)";

constexpr float kShadowLift = 0.02f;        // m above the ground, so the ground does not hide it
constexpr float kShadowMaxHeight = 0.6f;    // m; only meshes standing on the ground (not heads or roofs) cast
constexpr float kShadowMaxFootprint = 12.0f; // m; larger meshes are the ground's own features
constexpr float kShadowMinHeight = 0.08f;   // m; flatter meshes are paths and decals lying on it
constexpr float kShadowStrength = 0.45f;
// This caps only the part that grows with the mesh; Render adds a fixed 0.08 m on top, so the
// margin can reach 0.53 m.
constexpr float kShadowMaxMargin = 0.45f;   // m the shadow reaches beyond a mesh's footprint

// Every procedural mesh fits in a sphere of this radius (in units of its largest scaled axis)
// around its origin.
constexpr float kMeshReach = 1.0f;

// The six planes of a view-projection's clip volume, to test bounding spheres against.
class Frustum {
public:
    // A point is inside the clip volume when -w <= x <= w, and likewise for y and z. Each axis
    // therefore gives two planes, w + x >= 0 and w - x >= 0, built from the matrix rows. glm
    // stores columns, hence the transposed indexing.
    explicit Frustum(const glm::mat4& m) {
        const glm::vec4 row[4] = {{m[0][0], m[1][0], m[2][0], m[3][0]},
                                  {m[0][1], m[1][1], m[2][1], m[3][1]},
                                  {m[0][2], m[1][2], m[2][2], m[3][2]},
                                  {m[0][3], m[1][3], m[2][3], m[3][3]}};
        for (int axis = 0; axis < 3; ++axis) {
            planes_[axis * 2] = row[3] + row[axis];
            planes_[axis * 2 + 1] = row[3] - row[axis];
        }
        for (glm::vec4& p : planes_) {
            const float size = glm::length(glm::vec3(p));
            // With a unit normal, the plane equation gives a distance in world units that can be
            // compared with a sphere's radius. A plane without a normal is left alone rather than
            // divided by zero.
            if (size > 0.0f) p /= size;
        }
    }
    // False only when the sphere lies wholly outside.
    bool MayHold(const glm::vec3& centre, float radius) const {
        // Being beyond one plane is enough to reject. A sphere near a corner of the volume can
        // pass though it is outside, which costs a needless draw but does not lose a visible mesh.
        for (const glm::vec4& p : planes_)
            if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
        return true;
    }

private:
    glm::vec4 planes_[6];
};

// Points the instance attributes of the bound vertex array at the bound instance buffer, from
// instance `first` on (GL 3.3 has no base instance for draws).
void PointInstances(std::size_t first) {
    // The layout must match SceneRenderer::Instance: a 64-byte matrix followed by a 16-byte
    // colour, 80 bytes in all. Instance 3 thus starts at byte 240.
    const auto* base = reinterpret_cast<const char*>(first * sizeof(glm::mat4) + first * sizeof(glm::vec4));
    const auto stride = static_cast<int>(sizeof(glm::mat4) + sizeof(glm::vec4));
    // A mat4 attribute takes four consecutive locations, one per column, so the model matrix fills
    // 2 to 5 and the colour comes at 6.
    for (int column = 0; column < 4; ++column)
        glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, stride, base + sizeof(glm::vec4) * column);
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride, base + sizeof(glm::mat4));
}

}  // namespace

bool SceneRenderer::BuildShadowProgram() {
    shadowProgram_ = ShaderProgram::Link(kShadowVertexShader, kShadowFragmentShader, "Shadow shader");
    if (!shadowProgram_) return false;
    shadowViewProjection_ = glGetUniformLocation(shadowProgram_, "viewProjection");
    const float quad[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    glGenVertexArrays(1, &shadowVao_);
    glBindVertexArray(shadowVao_);
    glGenBuffers(1, &shadowQuad_);
    glBindBuffer(GL_ARRAY_BUFFER, shadowQuad_);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glGenBuffers(1, &shadowInstances_);
    glBindBuffer(GL_ARRAY_BUFFER, shadowInstances_);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Shadow), nullptr);
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Shadow), reinterpret_cast<void*>(offsetof(Shadow, radii)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
    return true;
}

SceneRenderer::SceneRenderer() {
    program_ = ShaderProgram::Link(kVertexShader, kFragmentShader, "Scene shader");
    if (!program_) return;
    viewProjection_ = glGetUniformLocation(program_, "viewProjection");
    lightDirection_ = glGetUniformLocation(program_, "lightDirection");
    lightColour_ = glGetUniformLocation(program_, "lightColour");
    ambient_ = glGetUniformLocation(program_, "ambient");
    eye_ = glGetUniformLocation(program_, "eye");
    fogColour_ = glGetUniformLocation(program_, "fogColour");

    for (int s = 0; s < kMeshShapeCount; ++s) {
        ShapeBuffers& b = shapes_[s];
        std::vector<MeshVertex> mesh = BuildMesh(static_cast<engine::MeshShape>(s));
        b.vertexCount = static_cast<int>(mesh.size());
        glGenVertexArrays(1, &b.vao);
        glBindVertexArray(b.vao);
        glGenBuffers(1, &b.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, b.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<long>(mesh.size() * sizeof(MeshVertex)), mesh.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glGenBuffers(1, &b.instances);
        glBindBuffer(GL_ARRAY_BUFFER, b.instances);
        for (int attribute = 2; attribute <= 6; ++attribute) {
            glEnableVertexAttribArray(attribute);
            glVertexAttribDivisor(attribute, 1);
        }
        PointInstances(0);
    }
    glBindVertexArray(0);
    // Without shadows the park still draws; they are only a finish.
    if (!BuildShadowProgram()) engine::Log::Warning("Scene renderer: no shadows (shader failed)");
}

// The context that made these objects must still be current. Handles still at 0, as after a failed
// constructor, are skipped.
SceneRenderer::~SceneRenderer() {
    if (shadowInstances_) glDeleteBuffers(1, &shadowInstances_);
    if (shadowQuad_) glDeleteBuffers(1, &shadowQuad_);
    if (shadowVao_) glDeleteVertexArrays(1, &shadowVao_);
    if (shadowProgram_) glDeleteProgram(shadowProgram_);
    for (ShapeBuffers& b : shapes_) {
        if (b.instances) glDeleteBuffers(1, &b.instances);
        if (b.vertices) glDeleteBuffers(1, &b.vertices);
        if (b.vao) glDeleteVertexArrays(1, &b.vao);
    }
    if (program_) glDeleteProgram(program_);
}

void SceneRenderer::Render(int width, int height) {
    engine::Camera* camera = engine::Camera::main;
    glm::vec4 background = camera ? camera->backgroundColour : glm::vec4(0.53f, 0.78f, 0.93f, 1.0f);
    glViewport(0, 0, width, height);
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const double buildFrom = ThreadCpuClock::Now();
    lastInstances_ = 0;
    particles_.clear();
    skeletons_.clear();
    shadows_.clear();
    for (ShapeBuffers& b : shapes_) b.batch.clear();
    if (engine::Engine::Current()) {
        engine::Engine::Get().ForEachObject([&](engine::GameObject& object) {
            if (!object.activeInHierarchy()) return;
            for (const auto& c : object.components()) {
                engine::Component* component = c.get();
                if (!component->enabled()) continue;
                // The effect classes are final, so a type test is enough (and cheaper than a cast).
                const std::type_info& type = typeid(*component);
                if (type == typeid(engine::ParticleEffect)) {
                    particles_.push_back(static_cast<engine::ParticleEffect*>(component));
                    continue;
                }
                if (type == typeid(engine::SkeletonGraphic)) {
                    skeletons_.push_back(static_cast<engine::SkeletonGraphic*>(component));
                    continue;
                }
                auto* mesh = dynamic_cast<engine::MeshRenderer*>(component);
                if (!mesh) continue;
                glm::mat4 model = object.transform().localToWorldMatrix() *
                                  glm::translate(glm::mat4(1.0f), mesh->offset) * glm::scale(glm::mat4(1.0f), mesh->size);
                shapes_[static_cast<int>(mesh->shape)].batch.push_back({model, mesh->colour});
            }
        });
    }
    if (!program_ || !camera || width <= 0 || height <= 0) {
        lastBuildCpuSeconds_ = ThreadCpuClock::Now() - buildFrom;
        return;
    }

    // The ground: the largest plane in view of the park.
    groundHeight_ = 0.0f;
    float largest = 0.0f;
    for (const Instance& plane : shapes_[static_cast<int>(engine::MeshShape::Plane)].batch) {
        const float area = glm::length(glm::vec3(plane.model[0])) * glm::length(glm::vec3(plane.model[2]));
        if (area > largest) {
            largest = area;
            groundHeight_ = plane.model[3].y;
        }
    }
    glm::vec2 sunLean(0.0f);
    if (engine::Light* light = engine::Light::sun) {
        const glm::vec3 f = light->transform().forward();
        const float across = std::sqrt(f.x * f.x + f.z * f.z);
        if (across > 1e-3f) sunLean = glm::vec2(f.x, f.z) / across;
    }
    for (int s = 0; s < kMeshShapeCount; ++s) {
        if (s == static_cast<int>(engine::MeshShape::Plane)) continue;
        for (const Instance& instance : shapes_[s].batch) {
            if (instance.colour.a < 0.5f) continue;
            const glm::mat4& m = instance.model;
            const float halfX = 0.5f * (std::abs(m[0].x) + std::abs(m[1].x) + std::abs(m[2].x));
            const float halfY = 0.5f * (std::abs(m[0].y) + std::abs(m[1].y) + std::abs(m[2].y));
            const float halfZ = 0.5f * (std::abs(m[0].z) + std::abs(m[1].z) + std::abs(m[2].z));
            const float above = m[3].y - halfY - groundHeight_;
            if (halfY * 2.0f < kShadowMinHeight || above > kShadowMaxHeight || above < -halfY) continue;
            if (halfX * 2.0f > kShadowMaxFootprint || halfZ * 2.0f > kShadowMaxFootprint) continue;
            // Contact shadows: strongest under what touches the ground, gone at the height limit.
            const float lift = std::max(above, 0.0f);
            const float strength = kShadowStrength * (1.0f - lift / kShadowMaxHeight);
            const float marginX = std::min(halfX, kShadowMaxMargin) + 0.08f;
            const float marginZ = std::min(halfZ, kShadowMaxMargin) + 0.08f;
            // Leaning away from the sun a little, by how tall the mesh is.
            const glm::vec2 lean = sunLean * std::min(halfY * 0.5f, 0.6f);
            shadows_.push_back({glm::vec4(m[3].x + lean.x, groundHeight_ + kShadowLift, m[3].z + lean.y, strength),
                                glm::vec4(halfX + marginX, halfZ + marginZ, 0.0f, 0.0f)});
        }
    }

    float aspect = static_cast<float>(width) / static_cast<float>(height);
    glm::mat4 viewProjection = camera->ProjectionMatrix(aspect) * camera->ViewMatrix();
    glm::vec3 eye = camera->transform().position();
    engine::Light* sun = engine::Light::sun;
    glm::vec3 direction = sun ? sun->transform().forward() : glm::normalize(glm::vec3(0.4f, -1.0f, 0.3f));
    glm::vec3 colour = sun ? sun->colour * sun->intensity : glm::vec3(1.0f);
    glm::vec3 ambient = sun ? sun->ambient : glm::vec3(0.5f);

    // What lies outside the view costs the renderer its vertices all the same: leave it out.
    const Frustum frustum(viewProjection);
    for (ShapeBuffers& b : shapes_) {
        std::erase_if(b.batch, [&](const Instance& i) {
            const glm::mat4& m = i.model;
            const float reach = std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])),
                                          glm::length(glm::vec3(m[2]))});
            return !frustum.MayHold(glm::vec3(m[3]), reach * kMeshReach);
        });
    }
    std::erase_if(shadows_, [&](const Shadow& shadow) {
        return !frustum.MayHold(glm::vec3(shadow.centreAndStrength), std::max(shadow.radii.x, shadow.radii.y));
    });

    // Opaque meshes go first and front to back, unblended, so the depth test spares the pixels
    // they hide; the ground, behind everything, goes last of them. See-through meshes follow,
    // blended, back to front. Opaque meshes that are mirrored (a negative scale) go after the
    // others of their shape: they turn their other side to the camera.
    const glm::vec3 ahead = camera->transform().forward();
    for (ShapeBuffers& b : shapes_) {
        auto depth = [&](const Instance& i) { return glm::dot(glm::vec3(i.model[3]) - eye, ahead); };
        auto seeThrough = std::stable_partition(b.batch.begin(), b.batch.end(),
                                                [](const Instance& i) { return i.colour.a >= 1.0f; });
        b.opaqueCount = static_cast<std::size_t>(seeThrough - b.batch.begin());
        auto mirrored = std::stable_partition(b.batch.begin(), seeThrough, [](const Instance& i) {
            return glm::determinant(glm::mat3(i.model)) >= 0.0f;
        });
        b.mirroredFrom = static_cast<std::size_t>(mirrored - b.batch.begin());
        auto nearFirst = [&](const Instance& l, const Instance& r) { return depth(l) < depth(r); };
        std::stable_sort(b.batch.begin(), mirrored, nearFirst);
        std::stable_sort(mirrored, seeThrough, nearFirst);
        std::stable_sort(seeThrough, b.batch.end(),
                         [&](const Instance& l, const Instance& r) { return depth(l) > depth(r); });
    }
    lastBuildCpuSeconds_ = ThreadCpuClock::Now() - buildFrom;

    glEnable(GL_DEPTH_TEST);
    // The closed shapes' far sides are never seen: leaving them out halves the triangles a
    // software renderer rasterises and shades. Seen from outside, a face of the mesh library is
    // wound clockwise on screen under this camera (a left-handed view and projection); the
    // ground plane, which has one face, and the see-through meshes keep both sides.
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(lightDirection_, 1, glm::value_ptr(direction));
    glUniform3fv(lightColour_, 1, glm::value_ptr(colour));
    glUniform3fv(ambient_, 1, glm::value_ptr(ambient));
    glUniform3fv(eye_, 1, glm::value_ptr(eye));
    glUniform3f(fogColour_, background.r, background.g, background.b);
    constexpr int kPlane = static_cast<int>(engine::MeshShape::Plane);
    for (int step = 0; step < kMeshShapeCount; ++step) {
        // Every shape but the ground in turn, then the ground.
        const int s = step < kPlane ? step : (step + 1 < kMeshShapeCount ? step + 1 : kPlane);
        ShapeBuffers& b = shapes_[s];
        if (b.batch.empty()) continue;
        glBindVertexArray(b.vao);
        glBindBuffer(GL_ARRAY_BUFFER, b.instances);
        glBufferData(GL_ARRAY_BUFFER, static_cast<long>(b.batch.size() * sizeof(Instance)), b.batch.data(),
                     GL_STREAM_DRAW);
        PointInstances(0);
        if (s == kPlane) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glFrontFace(GL_CW);
        }
        if (b.mirroredFrom > 0) glDrawArraysInstanced(GL_TRIANGLES, 0, b.vertexCount, static_cast<int>(b.mirroredFrom));
        if (b.opaqueCount > b.mirroredFrom) {
            if (s != kPlane) glFrontFace(GL_CCW);
            PointInstances(b.mirroredFrom);
            glDrawArraysInstanced(GL_TRIANGLES, 0, b.vertexCount, static_cast<int>(b.opaqueCount - b.mirroredFrom));
        }
        lastInstances_ += b.batch.size();
    }
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glEnable(GL_BLEND);
    glBindVertexArray(0);
    DrawShadows(viewProjection);
    glUseProgram(program_);
    for (ShapeBuffers& b : shapes_) {
        if (b.batch.size() == b.opaqueCount) continue;
        glBindVertexArray(b.vao);
        glBindBuffer(GL_ARRAY_BUFFER, b.instances);
        PointInstances(b.opaqueCount);
        glDrawArraysInstanced(GL_TRIANGLES, 0, b.vertexCount, static_cast<int>(b.batch.size() - b.opaqueCount));
    }
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_DEPTH_TEST);
}

void SceneRenderer::DrawShadows(const glm::mat4& viewProjection) {
    if (!shadowProgram_ || shadows_.empty()) return;
    // Shadows darken what is already drawn: tested against the ground, never written to depth.
    glDepthMask(GL_FALSE);
    // The shadow quads lie almost in the ground's plane. Accepting equal depths and pulling the
    // quads towards the viewer with a negative offset keeps the ground from flickering through
    // them.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
    glUseProgram(shadowProgram_);
    glUniformMatrix4fv(shadowViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glBindVertexArray(shadowVao_);
    glBindBuffer(GL_ARRAY_BUFFER, shadowInstances_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<long>(shadows_.size() * sizeof(Shadow)), shadows_.data(), GL_STREAM_DRAW);
    // Six vertices make the two triangles of the quad, repeated once per shadow.
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<int>(shadows_.size()));
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Puts the depth state back for the see-through pass. The mask matters for the next frame too,
    // because glClear leaves the depth buffer untouched while depth writes are off.
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
}

}  // namespace frontend
