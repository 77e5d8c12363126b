#pragma once

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

// Position, rotation and scale of a scene object, local to its parent. World values are
// derived through the parent chain: each transform keeps its world matrix (and its inverse,
// once asked) together with the local values and the parent's matrix it was made from, and
// makes it again only when one of them changed. The local values stay plain fields; the check
// compares them bit for bit, so a cached value is always the one a fresh computation gives.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    glm::vec3 localPosition{0.0f};                        // metres, in the parent's space
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};      // identity by default
    glm::vec3 localScale{1.0f};

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 eulerAngles() const;  // degrees
    void SetEulerAngles(const glm::vec3& degrees);
    void SetLocalEulerAngles(const glm::vec3& degrees);
    glm::vec3 lossyScale() const;

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

    glm::vec3 forward() const;  // +Z of the object in world space
    glm::vec3 right() const;    // +X
    glm::vec3 up() const;       // +Y
    // Turns the object so that forward points at the target, keeping worldUp up.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0.0f, 1.0f, 0.0f});
    void Translate(const glm::vec3& worldOffset) { SetPosition(position() + worldOffset); }

private:
    struct WorldCache {
        // What the matrix was made from.
        glm::vec3 localPosition{0.0f};
        glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 localScale{1.0f};
        const Transform* parent = nullptr;
        std::uint64_t parentVersion = 0;
        // Unique among all transforms each time a matrix is made; 0 while nothing is cached.
        std::uint64_t version = 0;
        glm::mat4 matrix{1.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        bool hasInverse = false;
        // Made only for transforms asked for it (mostly parents), which are few.
        std::unique_ptr<glm::mat4> inverse;
    };
    // The world values, made again first if anything they depend on changed.
    const WorldCache& World() const;
    const glm::mat4& Inverse() const;

    GameObject& owner_;
    mutable WorldCache world_;
};

}  // namespace engine
