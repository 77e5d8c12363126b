#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

Scene::~Scene() { Clear(); }

GameObject& Scene::CreateGameObject(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name), this));
    GameObject& object = *owned;
    object.sceneIndex_ = objects_.size();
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
    if (!object->parent_) {
        // Roots keep their order (it is the search order); the last one is found at once.
        auto root = std::find(roots_.rbegin(), roots_.rend(), object);
        if (root != roots_.rend()) roots_.erase(std::next(root).base());
    }
    // The object list has no order anyone sees: the last object fills the hole.
    const std::size_t i = object->sceneIndex_;
    if (i >= objects_.size() || objects_[i].get() != object) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(objects_[i]);
    if (i + 1 != objects_.size()) {
        objects_[i] = std::move(objects_.back());
        objects_[i]->sceneIndex_ = i;
    }
    objects_.pop_back();
    return owned;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    if (!object) return;
    object->sceneIndex_ = objects_.size();
    objects_.push_back(std::move(object));
}

}  // namespace engine
