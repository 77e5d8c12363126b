#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

// Behaviour attached to a scene object. The engine calls the hooks below:
//   Awake        once, when the object is first active in the hierarchy (at once if it already is)
//   OnEnable     each time the component becomes enabled on an object active in the hierarchy
//   Start        once, at the beginning of the first frame after the first OnEnable
//   Update       every frame while enabled and active (after Start)
//   LateUpdate   every frame after every Update, tween, animator and path agent
//   OnDisable    when disabled, deactivated, or before being destroyed while enabled
//   OnDestroy    once, when destroyed (only if Awake ran)
//   OnApplicationPause / OnApplicationFocus / OnApplicationQuit  from the platform
// Waiting routines run while the object is active; deactivating the object stops them
// (disabling only the component does not), and no routine outlives its component.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enableCalled_; }
    // The ComponentTypeIndex of the component's own class (0 if it was not made by AddComponent).
    std::uint32_t typeIndex() const { return typeIndex_; }

    template <class T>
    T* GetComponent() const;

    // Runs the routine at once up to its first wait. Refused with a warning when the object is inactive.
    CoroutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(CoroutineHandle handle);
    void StopAllCoroutines();

    // Calls `call` after `seconds` of game time, keyed by name (a second Invoke with the same key
    // adds another call, as CancelInvoke cancels all calls of that key).
    void Invoke(const std::string& key, float seconds, std::function<void()> call);
    void InvokeRepeating(const std::string& key, float seconds, float repeatRate, std::function<void()> call);
    void CancelInvoke(const std::string& key);
    void CancelInvoke();
    bool IsInvoking(const std::string& key) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Engine;
    template <class T>
    friend T* ComponentCast(Component* component);

    // Bits of hooks_: which per-frame hooks the component's class overrides.
    static constexpr std::uint8_t kHasUpdate = 1;
    static constexpr std::uint8_t kHasLateUpdate = 2;
    // Before AddComponent knows the class: every hook counts as overridden.
    static constexpr std::uint8_t kAllHooks = kHasUpdate | kHasLateUpdate;

    // OnEnable is about to run / OnDisable is about to run: keeps the engine's update lists.
    void MarkEnabled();
    void MarkDisabled();

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyed_ = false;
    std::uint8_t hooks_ = kAllHooks;
    std::uint32_t typeIndex_ = 0;  // the class's ComponentTypeIndex; 0 when unknown
    std::size_t registryIndex_ = 0;
    std::uint64_t sequence_ = 0;   // registration order, which is update order
};

namespace detail {
std::uint32_t NextComponentTypeIndex();

// Per target type T: for each component class (by its type index) how to get a T* from its
// Component* (an offset), or that it is no T. Filled by dynamic_cast on first use.
template <class T>
std::vector<std::int32_t>& CastTable() {
    static std::vector<std::int32_t> table;
    return table;
}
constexpr std::int32_t kCastUnknown = INT32_MIN;
constexpr std::int32_t kCastNone = INT32_MIN + 1;
}  // namespace detail

// A small number for each component class, handed out on first use (never 0).
template <class T>
std::uint32_t ComponentTypeIndex() {
    static const std::uint32_t index = detail::NextComponentTypeIndex();
    return index;
}

// The component as a T (a component class or an interface), or null: what dynamic_cast gives,
// without its name comparisons once the pair of classes has been seen.
template <class T>
T* ComponentCast(Component* component) {
    if (!component) return nullptr;
    if constexpr (std::is_same_v<T, Component>) {
        return component;
    } else {
        const std::uint32_t index = component->typeIndex_;
        if constexpr (std::is_base_of_v<Component, T>) {
            if (index != 0 && index == ComponentTypeIndex<T>()) return static_cast<T*>(component);
            if constexpr (std::is_final_v<T>) {
                if (index != 0) return nullptr;
            }
        }
        if (index == 0) return dynamic_cast<T*>(component);
        std::vector<std::int32_t>& table = detail::CastTable<T>();
        if (index >= table.size()) table.resize(index + 1, detail::kCastUnknown);
        std::int32_t& entry = table[index];
        if (entry == detail::kCastUnknown) {
            T* found = dynamic_cast<T*>(component);
            entry = found ? static_cast<std::int32_t>(reinterpret_cast<char*>(found) -
                                                      reinterpret_cast<char*>(component))
                          : detail::kCastNone;
            return found;
        }
        if (entry == detail::kCastNone) return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + entry);
    }
}

template <class T>
const T* ComponentCast(const Component* component) {
    return ComponentCast<T>(const_cast<Component*>(component));
}

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
}  // namespace engine
