/*
 * Hands out inactive guests from a list and grows it on demand, through a single shared instance.
 */
#include "game/park/ObjectsPool.h"

#include "engine/core/GameObject.h"

namespace game {

void ObjectsPool::Awake() {
    if (instance && instance != this) {
        engine::GameObject::Destroy(this);
        return;
    }
    instance = this;
}

void ObjectsPool::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// The guest returned is still inactive, so a second call before the caller activates it finds the
// same one.
engine::GameObject* ObjectsPool::GetNPC() {
    return GetPoolObject(npcList, npcTemplate);
}

engine::GameObject* ObjectsPool::GetPoolObject(std::vector<engine::GameObject*>& list,
                                               const ObjectTemplate& objectTemplate) {
    for (engine::GameObject* member : list)
        if (member && !member->activeInHierarchy()) return member;
    // The limit counts copies made here for whichever list is passed, not the length of that list.
    if (notEnoughObjectInPool && totoalNodeCreated < maxNodeCreated) {
        engine::GameObject* made = objectTemplate.Instantiate(&gameObject());
        if (!made) return nullptr;
        made->SetActive(false);
        list.push_back(made);
        totoalNodeCreated += 1;
        return made;
    }
    return nullptr;
}

}  // namespace game
