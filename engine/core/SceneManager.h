#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

// Scenes are built in code by builders registered under their names. Loading a scene
// replaces every loaded scene except the surviving one ("DontDestroyOnLoad").
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void RegisterScene(const std::string& name, Builder builder);
    static bool HasScene(const std::string& name);
    // Deferred to the end of the current frame (or of the next one when called between frames).
    static void LoadScene(const std::string& name) { Engine::Get().RequestSceneLoad(name); }
    // Loads at once; for start-up and tests, not from inside a component's hook.
    static bool LoadSceneNow(const std::string& name) { return Engine::Get().LoadSceneNow(name); }
    // An empty scene made active at once (tests, tools).
    static Scene& CreateScene(const std::string& name) { return Engine::Get().CreateScene(name); }
    static Scene* GetActiveScene() { return Engine::Get().activeScene(); }
    static std::string activeSceneName() {
        Scene* s = GetActiveScene();
        return s ? s->name() : std::string();
    }

    // Every component of type T (class or interface) on objects active in the hierarchy and
    // enabled, in the scene search order: loaded scenes in load order, then the surviving scene;
    // in each, root objects in creation order, each searched depth first (an object, then its
    // children in sibling order), components in the order they were added.
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> result;
        Engine::Get().ForEachObject([&](GameObject& object) {
            if (!includeInactive && !object.activeInHierarchy()) return;
            for (const auto& c : object.components()) {
                if (!includeInactive && !c->enabled()) continue;
                if (auto* found = ComponentCast<T>(c.get())) result.push_back(found);
            }
        });
        return result;
    }
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false) {
        auto all = FindObjectsOfType<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }

    static Builder* FindBuilder(const std::string& name);
};

}  // namespace engine
