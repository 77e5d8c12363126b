#pragma once

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

class Transform;

// A local value of a Transform (position, rotation or scale). Reads like the value itself;
// every assignment tells the transform, which marks its world values and those of everything
// below it as out of date. Members are read through `->` (t.localPosition->x); a component
// is changed by assigning the whole value.
template <class T>
class TransformValue {
public:
    TransformValue(const TransformValue&) = delete;
    operator const T&() const { return value_; }  // NOLINT(google-explicit-constructor)
    const T& get() const { return value_; }
    const T* operator->() const { return &value_; }
    TransformValue& operator=(const T& value);
    TransformValue& operator=(const TransformValue& other) { return *this = other.value_; }
    TransformValue& operator+=(const T& v) { return *this = value_ + v; }
    TransformValue& operator-=(const T& v) { return *this = value_ - v; }
    TransformValue& operator*=(const T& v) { return *this = value_ * v; }
    bool operator==(const T& v) const { return value_ == v; }
    bool operator!=(const T& v) const { return value_ != v; }

private:
    friend class Transform;
    TransformValue(Transform& owner, const T& value) : owner_(owner), value_(value) {}
    Transform& owner_;
    T value_;
};

// Position, rotation and scale of a scene object, local to its parent. World values are
// derived through the parent chain: each transform keeps its world matrix (and its inverse,
// once asked) and makes it again only after a local value of it or of an ancestor changed, or
// its parent did: a change marks the transform and everything below it, so a read checks one
// flag instead of the chain. A cached value is always the one a fresh computation gives.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    TransformValue<glm::vec3> localPosition{*this, glm::vec3(0.0f)};  // metres, in the parent's space
    TransformValue<glm::quat> localRotation{*this, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)};  // identity by default
    TransformValue<glm::vec3> localScale{*this, glm::vec3(1.0f)};

    // The parent changed or a local value did: this transform's world values and those of
    // everything below it are out of date. Called by the values and by GameObject.
    void MarkChanged();

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

    // Names this transform's world values as they are now: it changes whenever they are made
    // again (after a change of this transform or of an ancestor), so an equal revision means
    // world values equal to the bit. Unique across transforms.
    std::uint64_t worldRevision() const { return World().revision; }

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
        bool dirty = true;  // made again on the next read
        std::uint64_t revision = 0;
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

template <class T>
TransformValue<T>& TransformValue<T>::operator=(const T& value) {
    value_ = value;
    owner_.MarkChanged();
    return *this;
}

}  // namespace engine
