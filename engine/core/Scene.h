#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class GameObject;

// A loaded scene: owns its objects. Root objects keep their creation order, which is the
// order of every scene search (see SceneManager::FindObjectsOfType).
class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    GameObject& CreateGameObject(std::string name, GameObject* parent = nullptr);
    const std::vector<GameObject*>& GetRootGameObjects() const { return roots_; }
    std::size_t objectCount() const { return objects_.size(); }

    // Destroys every object now (hooks run); the scene stays, empty.
    void Clear();

private:
    friend class GameObject;
    friend class Engine;

    std::unique_ptr<GameObject> Take(GameObject* object);
    void Adopt(std::unique_ptr<GameObject> object);
    void EraseDestroyed();

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
};

}  // namespace engine
