#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Scene;

template <class T>
T* ComponentCast(Component* component);
template <class T>
std::uint32_t ComponentTypeIndex();

namespace detail {
// Whether T (or a class between it and Component) overrides the hook. A hook the check cannot
// see (declared private) counts as overridden.
template <class T>
constexpr bool OverridesUpdate() {
    if constexpr (requires { &T::Update; })
        return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    else
        return true;
}
template <class T>
constexpr bool OverridesLateUpdate() {
    if constexpr (requires { &T::LateUpdate; })
        return !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    else
        return true;
}
}  // namespace detail

// A node of a scene: name, active flag, parent and children, a Transform and components.
// Created through GameObject::Create or Scene::CreateGameObject; owned by its scene.
class GameObject final : public Object {
public:
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;  // 5 is "UI", as the event system expects

    // Creates an object in the parent's scene, or the active scene (made if none exists).
    static GameObject& Create(std::string name, GameObject* parent = nullptr);
    // First object with this name that is active in the hierarchy, in scene search order.
    static GameObject* Find(const std::string& name);
    // Deferred: the object and its children go at the end of the frame.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    static void DestroyImmediate(GameObject* object);
    // Moves a root object (and its children) to the scene that survives scene loads.
    static void DontDestroyOnLoad(GameObject* object);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool pendingDestroy() const { return pendingDestroy_; }

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    GameObject* child(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    std::size_t childCount() const { return children_.size(); }
    // Finds a descendant by a path of names: "Panel/Button".
    GameObject* FindChild(const std::string& path) const;
    // Keeps the world position when worldPositionStays, else keeps the local values.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetAsLastSibling();
    void SetAsFirstSibling();

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& component = *owned;
        Attach(std::move(owned), ComponentTypeIndex<T>(),
               static_cast<std::uint8_t>((detail::OverridesUpdate<T>() ? 1 : 0) |
                                         (detail::OverridesLateUpdate<T>() ? 2 : 0)));
        return component;
    }

    // First component of type T (a class or an interface), in the order they were added.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* found = ComponentCast<T>(c.get())) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> result;
        for (const auto& c : components_)
            if (auto* found = ComponentCast<T>(c.get())) result.push_back(found);
        return result;
    }
    // Depth first, this object first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (GameObject* c : children_)
            if (T* found = c->GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> result;
        CollectInChildren(result, includeInactive);
        return result;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* found = o->GetComponent<T>()) return found;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    friend class Engine;
    friend class Component;

    GameObject(std::string objectName, Scene* scene);
    // `typeIndex` and `hooks` describe the component's class (see Component).
    void Attach(std::unique_ptr<Component> component, std::uint32_t typeIndex, std::uint8_t hooks);
    void PropagateActivation(bool active);
    void RecomputeActiveInHierarchy();
    void DetachFromParent();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (auto* found = ComponentCast<T>(c.get())) out.push_back(found);
        for (GameObject* c : children_) c->CollectInChildren(out, includeInactive);
    }

    Transform transform_;
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool pendingDestroy_ = false;
    bool destroying_ = false;
    std::size_t sceneIndex_ = 0;  // place in the scene's object list
};

}  // namespace engine
