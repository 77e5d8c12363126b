/*
 * Keeps a component's enabled flag, its hook calls and the engine's update lists in step, and
 * forwards routines and delayed calls to the engine with the component as their owner.
 * enableCalled_ pairs the hooks: OnDisable follows only an earlier OnEnable.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

// Removes what the engine still holds for this component, and does nothing when no engine is
// current. OnDisable and OnDestroy are not called here, since the derived part is already gone.
Component::~Component() {
    if (Engine* engine = Engine::Current()) {
        engine->StopRoutines(*this);
        engine->CancelDelayedCalls(*this, nullptr);
        engine->Unregister(*this);
    }
}

void Component::MarkEnabled() {
    enableCalled_ = true;
    if (Engine* engine = Engine::Current()) engine->Enabled(*this);
}

void Component::MarkDisabled() {
    enableCalled_ = false;
    if (Engine* engine = Engine::Current()) engine->Disabled(*this);
}

namespace detail {
// Incrementing first makes the first index 1, leaving 0 to mean an unknown class.
std::uint32_t NextComponentTypeIndex() {
    static std::uint32_t next = 0;
    return ++next;
}
}  // namespace detail

Transform& Component::transform() const { return gameObject_->transform(); }

const std::string& Component::name() const { return gameObject_->name; }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Without an owner, or once destroyed, the flag changes but no hook runs.
    if (!gameObject_ || destroyed_) return;
    // On an inactive or not yet awoken object, enabling only records the wish.
    if (enabled && gameObject_->activeInHierarchy() && awoken_ && !enableCalled_) {
        // Marked before the hook, so code inside OnEnable already sees isActiveAndEnabled as true.
        MarkEnabled();
        OnEnable();
        // Once started_ is set, enabling again does not queue another Start.
        if (!started_) Engine::Get().QueueStart(*this);
    } else if (!enabled && enableCalled_) {
        MarkDisabled();
        OnDisable();
    }
}

CoroutineHandle Component::StartCoroutine(Routine routine) {
    // Tests the object alone, so a disabled component on an active object can still start
    // routines; a refusal returns an empty handle.
    if (!gameObject_ || !gameObject_->activeInHierarchy()) {
        Log::Warning("Coroutine couldn't be started because the game object '" +
                     (gameObject_ ? gameObject_->name : std::string("?")) + "' is inactive!");
        return {};
    }
    return Engine::Get().StartRoutine(*this, std::move(routine));
}

void Component::StopCoroutine(CoroutineHandle handle) { Engine::Get().StopRoutine(handle); }

void Component::StopAllCoroutines() { Engine::Get().StopRoutines(*this); }

void Component::Invoke(const std::string& key, float seconds, std::function<void()> call) {
    Engine::Get().AddDelayedCall(*this, key, seconds, 0.0, std::move(call));
}

void Component::InvokeRepeating(const std::string& key, float seconds, float repeatRate,
                                std::function<void()> call) {
    // A zero or negative rate would fire every frame forever; treat it as a single call.
    Engine::Get().AddDelayedCall(*this, key, seconds, repeatRate > 0.0f ? repeatRate : 0.0, std::move(call));
}

// The key's address limits cancelling to that key, while nullptr in the overload below covers all
// keys.
void Component::CancelInvoke(const std::string& key) { Engine::Get().CancelDelayedCalls(*this, &key); }

void Component::CancelInvoke() { Engine::Get().CancelDelayedCalls(*this, nullptr); }

bool Component::IsInvoking(const std::string& key) const { return Engine::Get().HasDelayedCall(*this, key); }

}  // namespace engine
