#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

Scene::~Scene() { Clear(); }

GameObject& Scene::CreateGameObject(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name), this));
    GameObject& object = *owned;
    objects_.push_back(std::move(owned));
    if (parent) {
        object.parent_ = parent;
        parent->children_.push_back(&object);
        object.activeInHierarchy_ = parent->activeInHierarchy_;
    } else {
        roots_.push_back(&object);
    }
    return object;
}

void Scene::Clear() {
    // Roots in reverse creation order keep later objects from seeing earlier ones vanish first.
    while (!roots_.empty()) GameObject::DestroyImmediate(roots_.back());
}

std::unique_ptr<GameObject> Scene::Take(GameObject* object) {
    std::erase(roots_, object);
    auto it = std::find_if(objects_.begin(), objects_.end(), [object](const auto& o) { return o.get() == object; });
    if (it == objects_.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    objects_.erase(it);
    return owned;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    if (object) objects_.push_back(std::move(object));
}

}  // namespace engine
