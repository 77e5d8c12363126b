#pragma once

#include <functional>
#include <string>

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

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyed_ = false;
    std::size_t registryIndex_ = 0;
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
}  // namespace engine
