#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {

class Component;
class EngineSystem;
class GameObject;
class Scene;

struct EngineConfig {
    std::uint64_t seed = 1;  // seeds the shared Random
};

// The frame loop. One Engine exists at a time (the window's, the simulator's or a test's);
// Step() runs one frame in this fixed order:
//   time advances -> systems BeginFrame -> Start of new components -> Update ->
//   delayed calls -> routines -> systems Update -> LateUpdate -> systems LateUpdate ->
//   end-of-frame routines -> deferred destroys -> scene load -> systems EndFrame
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current() { return current_; }
    static Engine& Get();
    // The seed this engine was made with (EngineConfig::seed).
    std::uint64_t seed() const { return seed_; }

    // One frame after `realSeconds` of real time; game time advances by realSeconds × time scale.
    void Step(double realSeconds);
    // `frames` frames of 1/fps seconds each.
    void RunFrames(int frames, double fps = 30.0);
    // Runs frames of 1/fps seconds until `seconds` of real time have passed.
    void RunSeconds(double seconds, double fps = 30.0);

    // The platform's application events.
    void SetApplicationPaused(bool paused);
    void SetApplicationFocus(bool focused);
    bool applicationPaused() const { return paused_; }
    // Calls OnApplicationQuit on every component and marks the loop for ending.
    void Quit();
    bool quitRequested() const { return quitRequested_; }

    // Systems are owned by the engine and found by type.
    template <class T, class... Args>
    T& AddSystem(int order, Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& system = *owned;
        InsertSystem(SystemKey<T>(), std::move(owned), order);
        return system;
    }
    template <class T>
    T* GetSystem() const {
        for (const auto& s : systems_)
            if (s.type == SystemKey<T>()) return static_cast<T*>(s.system.get());
        return nullptr;
    }

    Event<Engine, Scene&> sceneLoaded;
    // Raised after the components heard of it; platform services make their files durable here.
    Event<Engine, bool> applicationPausedChanged;
    Event<Engine> quitting;

    // --- used by GameObject, Component and SceneManager ---
    void RequestSceneLoad(const std::string& name);
    bool LoadSceneNow(const std::string& name);
    Scene& CreateScene(const std::string& name);
    Scene* activeScene() const;
    Scene& EnsureActiveScene();
    Scene& surviving() { return *surviving_; }
    void ForEachObject(const std::function<void(GameObject&)>& visit) const;

    void Register(Component& component);
    void Unregister(Component& component);
    // A component's OnEnable is about to run / its OnDisable is about to run (or it goes).
    void Enabled(Component& component);
    void Disabled(Component& component);
    void QueueStart(Component& component);
    void QueueDestroy(GameObject& object);
    void QueueDestroy(Component& component);

    CoroutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(CoroutineHandle handle);
    void StopRoutines(const Component& owner);
    std::size_t routineCount() const;

    void AddDelayedCall(Component& owner, const std::string& key, double delay, double repeat,
                        std::function<void()> call);
    void CancelDelayedCalls(const Component& owner, const std::string* key);
    bool HasDelayedCall(const Component& owner, const std::string& key) const;

    struct RoutineEntry {
        std::uint64_t id;
        const Component* owner;
        Routine::Handle top;
        bool cancelled;
    };
    struct DelayedCall {
        std::uint64_t id;
        const Component* owner;
        std::string key;
        double due;      // game time
        double repeat;   // 0 for a single call
        std::function<void()> call;
        bool cancelled;
    };

private:
    std::uint64_t seed_ = 1;
    // One address per system class: found without comparing type names.
    template <class T>
    static const void* SystemKey() {
        static const char key = 0;
        return &key;
    }
    struct SystemEntry {
        const void* type;
        std::unique_ptr<EngineSystem> system;
        int order;
    };

    void InsertSystem(const void* type, std::unique_ptr<EngineSystem> system, int order);
    void RunStarts();
    void RunUpdates(bool late);
    void RunRoutines(bool endOfFrame);
    void RunDelayedCalls();
    void RunDestroys();
    void ResumeRoutine(std::size_t index);
    void CompactRegistry();
    void UnloadScenes();

    static inline Engine* current_ = nullptr;

    std::vector<std::unique_ptr<Scene>> scenes_;  // load order; the last is active
    std::unique_ptr<Scene> surviving_;
    std::vector<SystemEntry> systems_;

    std::vector<Component*> registry_;  // creation order; null slots compacted at frame end
    std::size_t registryHoles_ = 0;
    std::uint64_t nextSequence_ = 1;
    // The enabled components whose class overrides Update / LateUpdate, in registration order:
    // what a frame's passes walk instead of every component made.
    struct UpdateList {
        std::vector<Component*> members;  // sorted by Component::sequence_
        std::uint64_t version = 0;        // bumped on every change, so a pass can find its place again
    };
    UpdateList updates_;
    UpdateList lateUpdates_;
    static void Insert(UpdateList& list, Component& component);
    static void Remove(UpdateList& list, Component& component);
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;

    std::vector<RoutineEntry> routines_;
    std::uint64_t nextRoutineId_ = 1;
    std::uint64_t runningRoutine_ = 0;

    std::vector<DelayedCall> delayedCalls_;
    std::uint64_t nextCallId_ = 1;

    std::string pendingScene_;
    bool inFrame_ = false;
    bool paused_ = false;
    bool quitRequested_ = false;
};

}  // namespace engine
