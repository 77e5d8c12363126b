/*
 * Owns one world of path agents and runs each frame in three passes: components pick up their
 * transforms, the world advances, and components write their transforms. The constructor picks a
 * mesh world or a straight-line one, and a build without Detour always gets the latter.
 */
#include "engine/nav/NavSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Log.h"
#include "engine/nav/NavAgentComponent.h"
#include "engine/nav/StraightLineNavWorld.h"
#if PARKIDLE_WITH_DETOUR
#include "engine/nav/NavMeshWorld.h"
#endif

namespace engine {

NavSystem::NavSystem(Mode mode, const NavMeshSettings& settings) : mode_(mode) {
#if PARKIDLE_WITH_DETOUR
    if (mode == Mode::NavMesh) {
        auto world = std::make_unique<NavMeshWorld>(settings);
        // A second, non-owning pointer to the object in world_, kept for calls that only the mesh
        // world has, such as Build.
        navMeshWorld_ = world.get();
        world_ = std::move(world);
        return;
    }
#else
    // Builds without the navigation-mesh library (the browser's) walk every guest straight.
    if (mode == Mode::NavMesh) Log::Info("Path agents walk straight lines: this build has no navigation mesh");
    // Makes mode() report what really runs, not what was asked for.
    mode_ = Mode::StraightLine;
    (void)settings;
#endif
    world_ = std::make_unique<StraightLineNavWorld>();
}

NavSystem::~NavSystem() {
    // A component can outlive the system, so its pointer back is cleared here.
    for (NavAgentComponent* component : components_) {
        if (component) component->system_ = nullptr;
    }
}

NavSystem* NavSystem::Current() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetSystem<NavSystem>() : nullptr;
}

NavSystem& NavSystem::Ensure() {
    if (NavSystem* existing = Current()) return *existing;
    return Engine::Get().AddSystem<NavSystem>(kOrder, Mode::NavMesh);
}

bool NavSystem::BuildNavMesh(const NavMeshSource& source) {
#if PARKIDLE_WITH_DETOUR
    if (navMeshWorld_) return navMeshWorld_->Build(source);
#endif
    (void)source;
    return true;
}

void NavSystem::Update() {
    if (hasHoles_) {
        std::erase(components_, nullptr);
        hasHoles_ = false;
    }
    // Slots are compacted only above this line, and Unregister merely nulls them. An index below
    // count therefore means the same component in both loops, even if a hook destroys one in
    // between.
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        if (NavAgentComponent* component = components_[i]) component->PickUpMovedTransform();
    }
    const float dt = Time::deltaTime();
    // Also called with a dt of 0 while the game is paused; the passes before and after it still
    // run.
    world_->Update(dt);
    // Components made by an arrival hook write their first position next frame.
    for (size_t i = 0; i < count && i < components_.size(); ++i) {
        if (NavAgentComponent* component = components_[i]) component->WriteTransform(dt);
    }
}

void NavSystem::Register(NavAgentComponent* component) { components_.push_back(component); }

void NavSystem::Unregister(NavAgentComponent* component) {
    auto it = std::find(components_.begin(), components_.end(), component);
    if (it != components_.end()) {
        *it = nullptr;
        hasHoles_ = true;
    }
}

}  // namespace engine
