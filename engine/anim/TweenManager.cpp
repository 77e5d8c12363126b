/*
 * Drives the engine's tweens and deletes dead ones without pulling a tween out from under its own
 * callback. Update, Kill and KillAll raise updating_ while they walk tweens_, so a pass begun
 * inside a callback nests, and just the outermost one brings the counter back to zero and sweeps.
 * A killed tween can therefore stay in the list for a while, which is why the lookups and counts
 * test killed_ first.
 */
#include "engine/anim/TweenManager.h"

#include <algorithm>

#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

TweenManager& TweenManager::Get() {
    Engine& engine = Engine::Get();
    // Looked up on each call, not cached, so the result follows whichever engine Engine::Get()
    // returns.
    if (TweenManager* manager = engine.GetSystem<TweenManager>()) return *manager;
    return engine.AddSystem<TweenManager>(kSystemOrder);
}

void TweenManager::Add(std::unique_ptr<Tween> tween) { tweens_.push_back(std::move(tween)); }

void TweenManager::Update() {
    const double scaled = Time::deltaTime();
    const double unscaled = Time::unscaledDeltaTime();
    ++updating_;
    // Index loop over the count at the start: callbacks may append tweens (the vector may move,
    // the tweens do not), which wait for the next frame.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween& tween = *tweens_[i];
        tween.Advance(tween.independentUpdate() ? unscaled : scaled);
    }
    // Must come before RemoveDead(), which does nothing while the counter is above zero.
    --updating_;
    RemoveDead();
}

int TweenManager::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    int killed = 0;
    ++updating_;
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween& tween = *tweens_[i];
        // Skipping killed_ tweens keeps one that died earlier but is not yet swept from being
        // killed and counted again.
        if (!tween.killed_ && tween.hasTarget_ && tween.target_.get() == target) {
            tween.Kill(complete);
            ++killed;
        }
    }
    --updating_;
    RemoveDead();
    return killed;
}

int TweenManager::KillAll(bool complete) {
    int killed = 0;
    ++updating_;
    // Tweens added by callbacks during the loop lie past this count and survive the call.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween& tween = *tweens_[i];
        if (tween.killed_) continue;
        tween.Kill(complete);
        ++killed;
    }
    --updating_;
    RemoveDead();
    return killed;
}

bool TweenManager::IsTweening(const Object* target) const {
    if (!target) return false;
    return std::any_of(tweens_.begin(), tweens_.end(), [target](const std::unique_ptr<Tween>& t) {
        return !t->killed_ && t->hasTarget_ && t->target_.get() == target;
    });
}

std::size_t TweenManager::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const std::unique_ptr<Tween>& t) { return !t->killed_; }));
}

void TweenManager::RemoveDead() {
    // A kill from inside a callback must not delete the tween that is running it.
    if (updating_ > 0) return;
    std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) { return t->killed_; });
}

}  // namespace engine
