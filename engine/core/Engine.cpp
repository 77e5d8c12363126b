/*
 * Runs the game one frame at a time: Step advances the clock, then drives systems, component
 * hooks, delayed calls, routines, destroys and a requested scene load in a fixed order. Hooks can
 * change the engine's lists while a pass walks them, so changes are queued or marked first and
 * applied at a set point: starts and destroys are swapped out of their queues, and ended routines
 * and cancelled calls are erased after their pass. Registration gives each component a rising
 * sequence number, which sorts the update lists. Time, Random and the current engine are shared
 * statics, so one Engine at a time owns them.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Component.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Frame times are summed in binary; ten frames of 0.1 s must still end a 1 s wait on the tenth.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

// Time and Random outlive an engine, so both are reset here; otherwise a second engine in the same
// process would go on from the clock and random state of the first.
Engine::Engine(EngineConfig config) {
    if (current_) {
        std::fprintf(stderr, "Only one Engine may exist at a time\n");
        std::abort();
    }
    current_ = this;
    seed_ = config.seed;
    Time::state_ = TimeState{};
    Random::InitState(config.seed);
    surviving_ = std::make_unique<Scene>("DontDestroyOnLoad");
}

Engine::~Engine() {
    UnloadScenes();
    surviving_->Clear();
    surviving_.reset();
    // Systems may hold callbacks into components; they go after every object.
    systems_.clear();
    for (RoutineEntry& r : routines_)
        if (r.top) r.top.destroy();
    routines_.clear();
    // Cleared last, so code run by the teardown above can still reach the engine through Get().
    current_ = nullptr;
}

Engine& Engine::Get() {
    if (!current_) {
        std::fprintf(stderr, "No Engine exists: create an engine::Engine first\n");
        std::abort();
    }
    return *current_;
}

// Keeps systems_ sorted by order. Inserting before the first greater order puts equal orders in
// the sequence they were added: a new 10 among 0, 10, 20 lands between 10 and 20.
void Engine::InsertSystem(const void* type, std::unique_ptr<EngineSystem> system, int order) {
    auto at = std::find_if(systems_.begin(), systems_.end(), [order](const SystemEntry& s) { return s.order > order; });
    systems_.insert(at, SystemEntry{type, std::move(system), order});
}

void Engine::Step(double realSeconds) {
    // Written as a negated comparison so that NaN, which fails every comparison, becomes 0 along
    // with negative times.
    if (!(realSeconds >= 0.0)) realSeconds = 0.0;
    TimeState& t = Time::state_;
    ++t.frameCount;
    t.unscaledDeltaTime = realSeconds;
    // Only game time is scaled: a real step of 0.02 s at time scale 2 advances time by 0.04 and
    // unscaledTime by 0.02.
    t.deltaTime = realSeconds * static_cast<double>(t.timeScale);
    t.unscaledTime += realSeconds;
    t.time += t.deltaTime;
    inFrame_ = true;

    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].system->BeginFrame();
    RunStarts();
    RunUpdates(false);
    RunDelayedCalls();
    RunRoutines(false);
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].system->Update();
    RunUpdates(true);
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].system->LateUpdate();
    RunRoutines(true);
    RunDestroys();
    if (!pendingScene_.empty()) {
        // Emptied before loading, so a load requested while the new scene is being built is kept
        // for the next frame instead of being wiped.
        std::string name = std::exchange(pendingScene_, {});
        LoadSceneNow(name);
    }
    CompactRegistry();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].system->EndFrame();
    inFrame_ = false;
}

void Engine::RunFrames(int frames, double fps) {
    // A quit lets the current frame finish and stops the loop before the next one.
    for (int i = 0; i < frames && !quitRequested_; ++i) Step(1.0 / fps);
}

void Engine::RunSeconds(double seconds, double fps) {
    const double dt = 1.0 / fps;
    // Count frames rather than sum floats, so a run of N seconds is exactly N × fps frames.
    const auto frames = static_cast<long long>(seconds * fps + 0.5);
    // The added 0.5 rounds to the nearest frame: 0.29 s at 100 fps multiplies to
    // 28.999999999999996 in binary, which would truncate to 28 but gives 29 here. Less than half a
    // frame runs nothing.
    for (long long i = 0; i < frames && !quitRequested_; ++i) Step(dt);
}

void Engine::RunStarts() {
    std::vector<Ref<Component>> starting;
    // Swapping leaves an empty queue for components enabled by a Start hook; they start next
    // frame. An entry disabled since it was queued is dropped with started_ still false, so it can
    // be queued again.
    starting.swap(pendingStart_);
    for (Ref<Component>& ref : starting) {
        Component* c = ref.get();
        if (!c || c->started_ || !c->enableCalled_ || c->destroyed_) continue;
        c->started_ = true;
        c->Start();
    }
}

void Engine::RunUpdates(bool late) {
    // The list holds the enabled components overriding the hook, in registration order. Hooks
    // may enable, disable, add or destroy components meanwhile: after any change the pass goes
    // on from the first member registered after the one it last called, so it calls exactly
    // those a walk over every component would (components added during the pass are not
    // started yet and are skipped).
    UpdateList& list = late ? lateUpdates_ : updates_;
    std::size_t i = 0;
    while (i < list.members.size()) {
        Component* c = list.members[i];
        const std::uint64_t version = list.version;
        // Read before the hook, because the component may be gone afterwards. If 3, 5 and 8 are
        // listed and 5 inserts 4 during its hook, the search for the first sequence above 5
        // resumes at 8, neither calling 5 twice nor skipping 8.
        const std::uint64_t sequence = c->sequence_;
        if (c->started_) {
            if (late)
                c->LateUpdate();
            else
                c->Update();
        }
        if (list.version == version) {
            ++i;
        } else {
            auto next = std::upper_bound(list.members.begin(), list.members.end(), sequence,
                                         [](std::uint64_t s, const Component* m) { return s < m->sequence_; });
            i = static_cast<std::size_t>(next - list.members.begin());
        }
    }
}

// Sequence numbers are unique, so the binary search finds the component's exact place and a second
// insert of the same one changes nothing, not even the version.
void Engine::Insert(UpdateList& list, Component& component) {
    auto at = std::lower_bound(list.members.begin(), list.members.end(), component.sequence_,
                               [](const Component* m, std::uint64_t s) { return m->sequence_ < s; });
    if (at != list.members.end() && *at == &component) return;
    list.members.insert(at, &component);
    ++list.version;
}

void Engine::Remove(UpdateList& list, Component& component) {
    auto at = std::lower_bound(list.members.begin(), list.members.end(), component.sequence_,
                               [](const Component* m, std::uint64_t s) { return m->sequence_ < s; });
    if (at == list.members.end() || *at != &component) return;
    list.members.erase(at);
    ++list.version;
}

void Engine::Enabled(Component& component) {
    if (component.sequence_ == 0) return;  // not registered (yet)
    if (component.hooks_ & Component::kHasUpdate) Insert(updates_, component);
    if (component.hooks_ & Component::kHasLateUpdate) Insert(lateUpdates_, component);
}

// Goes by the same hook bits as Enabled, so hooks_ must not lose a bit while the component is
// listed, or its pointer would stay in that list.
void Engine::Disabled(Component& component) {
    if (component.hooks_ & Component::kHasUpdate) Remove(updates_, component);
    if (component.hooks_ & Component::kHasLateUpdate) Remove(lateUpdates_, component);
}

void Engine::Register(Component& component) {
    component.registryIndex_ = registry_.size();
    // Sequences start at 1, which leaves 0 to mean unregistered in Enabled. The number stays fixed
    // when CompactRegistry moves the component to another slot.
    component.sequence_ = nextSequence_++;
    registry_.push_back(&component);
    if (component.enableCalled_) Enabled(component);
}

void Engine::Unregister(Component& component) {
    Disabled(component);
    std::size_t i = component.registryIndex_;
    if (i < registry_.size() && registry_[i] == &component) {
        // The slot is emptied rather than erased, so the registryIndex_ of every later component
        // stays right. The identity check above covers a component that was never registered,
        // whose index is also 0.
        registry_[i] = nullptr;
        ++registryHoles_;
    }
}

void Engine::CompactRegistry() {
    // Compacting is a walk over every component: wait until the holes are a good share of them.
    if (registryHoles_ == 0 || registryHoles_ * 4 < registry_.size()) return;
    // Reached once a quarter of the slots are holes: 24 holes in 100 slots are left alone, 25 are
    // compacted. Survivors slide down in place and keep their creation order.
    std::size_t out = 0;
    for (std::size_t i = 0; i < registry_.size(); ++i) {
        if (!registry_[i]) continue;
        registry_[i]->registryIndex_ = out;
        registry_[out++] = registry_[i];
    }
    registry_.resize(out);
    registryHoles_ = 0;
}

void Engine::QueueStart(Component& component) { pendingStart_.emplace_back(&component); }

void Engine::QueueDestroy(GameObject& object) {
    if (object.pendingDestroy_) return;
    object.pendingDestroy_ = true;
    destroyObjects_.emplace_back(&object);
}

// Has no pending flag, unlike objects: RunDestroys skips a repeated entry through its Ref or
// destroyed_.
void Engine::QueueDestroy(Component& component) { destroyComponents_.emplace_back(&component); }

void Engine::RunDestroys() {
    // Destroy hooks may queue more destroys; keep going until none are left.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        std::vector<Ref<Component>> components;
        // Taken out as a batch, since the hooks below may push onto destroyComponents_ and would
        // otherwise invalidate this walk. What they queue is handled by another round of the outer
        // loop, in the same frame.
        components.swap(destroyComponents_);
        for (Ref<Component>& ref : components) {
            Component* c = ref.get();
            if (!c || c->destroyed_) continue;
            GameObject& owner = *c->gameObject_;
            if (c->enableCalled_) {
                c->MarkDisabled();
                c->OnDisable();
            }
            StopRoutines(*c);
            if (c->awoken_) c->OnDestroy();
            c->destroyed_ = true;
            // Looked up only after the hooks, which may have changed the owner's component list.
            // Erasing gives up the owner's pointer, so c must not be used past this point.
            auto it = std::find_if(owner.components_.begin(), owner.components_.end(),
                                   [c](const auto& p) { return p.get() == c; });
            if (it != owner.components_.end()) owner.components_.erase(it);
        }
        std::vector<Ref<GameObject>> objects;
        objects.swap(destroyObjects_);
        for (Ref<GameObject>& ref : objects)
            if (GameObject* o = ref.get()) GameObject::DestroyImmediate(o);
    }
}

// ---- scenes ----

Scene* Engine::activeScene() const { return scenes_.empty() ? nullptr : scenes_.back().get(); }

Scene& Engine::EnsureActiveScene() {
    if (scenes_.empty()) return CreateScene("Untitled");
    return *scenes_.back();
}

Scene& Engine::CreateScene(const std::string& name) {
    scenes_.push_back(std::make_unique<Scene>(name));
    return *scenes_.back();
}

void Engine::RequestSceneLoad(const std::string& name) {
    if (!SceneManager::HasScene(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
        return;
    }
    // One slot holds the request: of several valid requests in a frame, the last wins.
    pendingScene_ = name;
}

void Engine::UnloadScenes() {
    while (!scenes_.empty()) {
        scenes_.back()->Clear();
        scenes_.pop_back();
    }
}

bool Engine::LoadSceneNow(const std::string& name) {
    SceneManager::Builder* builder = SceneManager::FindBuilder(name);
    // Looked up before anything is unloaded, so an unknown name leaves the current scene as it
    // was.
    if (!builder) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
        return false;
    }
    UnloadScenes();
    // Finishes destroys still queued, including those queued during the unload, before systems
    // hear of it and the new scene is built. The surviving scene is left alone.
    RunDestroys();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].system->OnSceneUnloaded();
    Scene& scene = CreateScene(name);
    SceneManager::Builder build = *builder;  // the builder may register scenes itself
    build(scene);
    sceneLoaded.Invoke(scene);
    return true;
}

// Visits parents before children, without recursion, and the surviving scene last. An object's
// children are read after its visit, so `visit` must not destroy that object on the spot.
void Engine::ForEachObject(const std::function<void(GameObject&)>& visit) const {
    std::vector<GameObject*> stack;
    auto walk = [&](const Scene& scene) {
        const auto& roots = scene.GetRootGameObjects();
        for (GameObject* root : roots) {
            stack.assign(1, root);
            while (!stack.empty()) {
                GameObject* o = stack.back();
                stack.pop_back();
                visit(*o);
                const auto& kids = o->children();
                // Pushed in reverse so the first child is popped first: A with children B and C,
                // and D under B, gives A, B, D, C.
                for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
            }
        }
    };
    for (const auto& scene : scenes_) walk(*scene);
    walk(*surviving_);
}

// ---- application events ----

namespace {
template <class Fn>
void ForEachEnabled(const std::vector<Component*>& registry, Fn fn) {
    // Targets are collected first because a handler may grow the registry. A component destroyed
    // by an earlier handler is skipped, but one merely disabled meanwhile still gets the call.
    std::vector<Ref<Component>> targets;
    for (Component* c : registry)
        if (c && c->isActiveAndEnabled()) targets.emplace_back(c);
    for (Ref<Component>& ref : targets)
        if (Component* c = ref.get()) fn(*c);
}
}  // namespace

void Engine::SetApplicationPaused(bool paused) {
    // Set first, so handlers that ask applicationPaused() see the new value. Step does not consult
    // it: frames go on as long as the caller steps.
    paused_ = paused;
    ForEachEnabled(registry_, [paused](Component& c) { c.OnApplicationPause(paused); });
    applicationPausedChanged.Invoke(paused);
}

void Engine::SetApplicationFocus(bool focused) {
    ForEachEnabled(registry_, [focused](Component& c) { c.OnApplicationFocus(focused); });
}

void Engine::Quit() {
    if (quitRequested_) return;
    // Set before the hooks, so a hook that calls Quit again returns at once.
    quitRequested_ = true;
    ForEachEnabled(registry_, [](Component& c) { c.OnApplicationQuit(); });
    quitting.Invoke();
}

// ---- waiting routines ----

CoroutineHandle Engine::StartRoutine(Component& owner, Routine routine) {
    Routine::Handle top = routine.Release();
    if (!top) return {};
    std::uint64_t id = nextRoutineId_++;
    routines_.push_back(RoutineEntry{id, &owner, top, false});
    // The first stretch runs inside this call, so the routine may already be finished when the
    // handle is returned; stopping it then does nothing.
    ResumeRoutine(routines_.size() - 1);
    return CoroutineHandle{id};
}

void Engine::ResumeRoutine(std::size_t index) {
    RoutineEntry& entry = routines_[index];
    Routine::Handle leaf = entry.top;
    while (leaf.promise().child) leaf = leaf.promise().child;
    std::uint64_t id = entry.id;
    // Routines can nest: if routine 5 starts routine 6, the running id becomes 6 and goes back to
    // 5 once 6 suspends or ends.
    std::uint64_t outer = std::exchange(runningRoutine_, id);
    // Resumes the innermost awaited routine, as its callers wait on it. When it ends, its final
    // awaiter passes control to the parent, so one resume can run through several levels.
    leaf.resume();
    runningRoutine_ = outer;
    // Entries are only appended during a pass (removal waits for its end), so the index still
    // holds this routine even if the vector grew; re-read it, the reference may have moved.
    RoutineEntry& e = routines_[index];
    if (e.id == id && e.top && (e.cancelled || e.top.done())) {
        // Destroying the outermost frame also frees any sub-routines, as each promise destroys its
        // child.
        e.top.destroy();
        e.top = {};
    }
}

void Engine::StopRoutine(CoroutineHandle handle) {
    for (RoutineEntry& e : routines_) {
        if (e.id != handle.id || !e.top) continue;
        e.cancelled = true;
        if (e.id != runningRoutine_) {
            e.top.destroy();
            e.top = {};
        }
    }
}

void Engine::StopRoutines(const Component& owner) {
    for (RoutineEntry& e : routines_) {
        if (e.owner != &owner || !e.top) continue;
        e.cancelled = true;
        // A routine cannot be destroyed while it runs; ResumeRoutine does it once it suspends.
        if (e.id != runningRoutine_) {
            e.top.destroy();
            e.top = {};
        }
    }
}

std::size_t Engine::routineCount() const {
    std::size_t n = 0;
    for (const RoutineEntry& e : routines_)
        if (e.top && !e.cancelled) ++n;
    return n;
}

void Engine::RunRoutines(bool endOfFrame) {
    const std::uint64_t frame = Time::frameCount();
    const double now = Time::time();
    const double realNow = Time::unscaledTime();
    // Fixed up front: routines started during the pass have already run to their first wait and
    // are not looked at until a later pass.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineEntry& e = routines_[i];
        if (!e.top || e.cancelled) continue;
        Routine::Handle leaf = e.top;
        while (leaf.promise().child) leaf = leaf.promise().child;
        Routine::promise_type& p = leaf.promise();
        using Kind = Routine::WaitKind;
        bool ready = false;
        if (endOfFrame) {
            // Accepts a wait begun this very frame, so an EndOfFrame awaited in Update resumes in
            // the same frame. The other kinds need an earlier frame, so a zero-second wait still
            // skips to the next one.
            ready = p.wait == Kind::EndOfFrame && p.frame <= frame;
        } else if (p.frame < frame) {
            switch (p.wait) {
                case Kind::None:
                case Kind::NextFrame: ready = true; break;
                // Ten steps of 0.1 add up to 0.9999999999999999, so a wait until 1.0 ends on the
                // tenth frame only thanks to the epsilon.
                case Kind::Seconds: ready = now + kTimeEpsilon >= p.until; break;
                case Kind::Realtime: ready = realNow + kTimeEpsilon >= p.until; break;
                // An empty condition ends the wait, since calling an empty std::function would
                // throw.
                case Kind::Until: ready = !p.condition || p.condition(); break;
                case Kind::While: ready = !p.condition || !p.condition(); break;
                case Kind::EndOfFrame: break;
            }
        }
        if (ready) ResumeRoutine(i);
    }
    // The one place entries leave the list, so indices hold throughout a pass.
    std::erase_if(routines_, [](const RoutineEntry& e) { return !e.top; });
}

// ---- delayed calls ----

void Engine::AddDelayedCall(Component& owner, const std::string& key, double delay, double repeat,
                            std::function<void()> call) {
    // A negative delay counts as 0. Such a call made in Start or Update still runs this frame, as
    // delayed calls come after both.
    delayedCalls_.push_back(DelayedCall{nextCallId_++, &owner, key, Time::time() + std::max(0.0, delay), repeat,
                                        std::move(call), false});
}

void Engine::CancelDelayedCalls(const Component& owner, const std::string* key) {
    // Only marks the calls, so a running RunDelayedCalls can be interrupted by a cancel; a null
    // key matches every call of the owner.
    for (DelayedCall& d : delayedCalls_)
        if (d.owner == &owner && (!key || d.key == *key)) d.cancelled = true;
}

bool Engine::HasDelayedCall(const Component& owner, const std::string& key) const {
    for (const DelayedCall& d : delayedCalls_)
        if (!d.cancelled && d.owner == &owner && d.key == key) return true;
    return false;
}

void Engine::RunDelayedCalls() {
    const double now = Time::time();
    // Due calls in order of due time, then of scheduling; calls added meanwhile wait a frame.
    std::vector<std::pair<double, std::uint64_t>> due;
    for (const DelayedCall& d : delayedCalls_)
        if (!d.cancelled && d.due <= now + kTimeEpsilon) due.emplace_back(d.due, d.id);
    std::sort(due.begin(), due.end());
    for (const auto& [when, id] : due) {
        auto it = std::find_if(delayedCalls_.begin(), delayedCalls_.end(),
                               [id = id](const DelayedCall& d) { return d.id == id; });
        if (it == delayedCalls_.end() || it->cancelled) continue;
        // Copied, because the call may schedule others and move the vector's elements, leaving
        // `it` dangling. For the same reason the entry is updated before the call runs.
        std::function<void()> call = it->call;
        // The next due time counts from the last due time, not from now, so lateness does not add
        // up: due at 1.0 with repeat 0.5 and run at 1.1, it is next due at 1.5. After a long frame
        // it catches up by one call per frame.
        if (it->repeat > 0.0)
            it->due += it->repeat;
        else
            it->cancelled = true;
        if (call) call();
    }
    std::erase_if(delayedCalls_, [](const DelayedCall& d) { return d.cancelled; });
}

}  // namespace engine
