/*
 * Derives world position, rotation and scale from local values through the parent chain, and only
 * when they are read. Writing a local value marks the transform and its descendants out of date;
 * World() later rebuilds out-of-date ancestors first and caches the result. The world setters
 * convert the given value into the parent's space and assign the local one, so they go through the
 * same marking.
 */
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
// Shared by all transforms, so no two rebuilds get the same number. It is raised before use: the
// first rebuild gets 1, and 0 stays with caches never built.
std::uint64_t lastRevision = 0;  // of any transform's world values
}  // namespace

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

void Transform::MarkChanged() {
    // Everything below a transform marked out of date is marked already.
    if (world_.dirty) return;
    world_.dirty = true;
    for (GameObject* child : owner_.children()) child->transform().MarkChanged();
}

const Transform::WorldCache& Transform::World() const {
    WorldCache& w = world_;
    if (!w.dirty) return w;
    const Transform* p = parent();
    // Rebuilding the parent first also clears its flag, so a rebuilt transform is not left below a
    // marked one; the early return in MarkChanged depends on that.
    const WorldCache* up = p ? &p->World() : nullptr;
    const glm::vec3& position = localPosition.get();
    const glm::quat& rotation = localRotation.get();
    const glm::vec3& scale = localScale.get();
    // Scale applies first, then rotation, then translation: with scale 2, no rotation and position
    // (1, 0, 0), the local point (1, 0, 0) lands at (3, 0, 0).
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation) *
                            glm::scale(glm::mat4(1.0f), scale);
    w.matrix = up ? up->matrix * local : local;
    w.rotation = up ? up->rotation * rotation : rotation;
    // Multiplied per axis without regard to rotation, so under a rotated, unevenly scaled parent
    // it can differ from the scaling in the matrix.
    w.scale = up ? up->scale * scale : scale;
    w.hasInverse = false;
    w.revision = ++lastRevision;
    w.dirty = false;
    return w;
}

glm::mat4 Transform::localToWorldMatrix() const { return World().matrix; }

glm::mat4 Transform::worldToLocalMatrix() const { return Inverse(); }

const glm::mat4& Transform::Inverse() const {
    // Must run before the hasInverse test, since a rebuild clears that flag.
    World();
    WorldCache& w = world_;
    if (!w.hasInverse) {
        if (!w.inverse) w.inverse = std::make_unique<glm::mat4>();
        *w.inverse = glm::inverse(w.matrix);
        w.hasInverse = true;
    }
    return *w.inverse;
}

glm::vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition) : localPosition.get();
}

void Transform::SetPosition(const glm::vec3& world) {
    const Transform* p = parent();
    localPosition = p ? p->InverseTransformPoint(world) : world;
}

glm::quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->World().rotation * localRotation.get() : localRotation.get();
}

void Transform::SetRotation(const glm::quat& world) {
    const Transform* p = parent();
    localRotation = p ? glm::inverse(p->World().rotation) * world : world;
}

glm::vec3 Transform::eulerAngles() const { return glm::degrees(glm::eulerAngles(rotation())); }

void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(glm::quat(glm::radians(degrees))); }

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { localRotation = glm::quat(glm::radians(degrees)); }

glm::vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? p->World().scale * localScale.get() : localScale.get();
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(World().matrix * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(Inverse() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0.0f, 0.0f, 1.0f); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1.0f, 0.0f, 0.0f); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0.0f, 1.0f, 0.0f); }

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 direction = target - position();
    // Squared length: a target nearer than 1e-6 gives no usable direction to normalize, so the
    // rotation stays as it is.
    if (glm::dot(direction, direction) < 1e-12f) return;
    direction = glm::normalize(direction);
    // quatLookAt looks down -Z; our forward is +Z.
    SetRotation(glm::quatLookAtLH(direction, worldUp));
}

}  // namespace engine
