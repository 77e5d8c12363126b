#pragma once

#include <memory>

namespace engine {

class Object;

// Shared by an object and every weak reference to it; cleared when the object is deleted.
struct LifetimeToken {
    Object* object = nullptr;
};

// Base of scene objects and components: gives them an identity that weak references
// (Ref<T>) and lifetime-linked services (tweens, routines) can check before use.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<LifetimeToken>& lifetime() const { return lifetime_; }

private:
    std::shared_ptr<LifetimeToken> lifetime_;
};

// A non-owning reference that turns null when its object is deleted.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* object)  // NOLINT(google-explicit-constructor): a Ref is a checked pointer
        : token_(object ? object->lifetime() : nullptr), pointer_(object) {}

    T* get() const { return token_ && token_->object ? pointer_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    void reset() {
        token_.reset();
        pointer_ = nullptr;
    }

private:
    std::shared_ptr<LifetimeToken> token_;
    T* pointer_ = nullptr;
};

}  // namespace engine
