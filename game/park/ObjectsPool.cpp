/*
 * Lends guest objects from a list, lowest free index first, and builds a new one only when none is
 * free and the limit allows. An object is free while it is inactive. A loan is not marked when it
 * is made: a later request finds the object active and drops its index then. Deactivation brings
 * the index back through Returned.
 */
#include "game/park/ObjectsPool.h"

#include "engine/core/GameObject.h"
#include "game/park/PooledObject.h"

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

engine::GameObject* ObjectsPool::GetNPC() {
    return GetPoolObject(npcList, npcTemplate);
}

void ObjectsPool::FreeMembers::Push(std::size_t index) {
    if (queued.size() <= index) queued.resize(index + 1, false);
    // Keeps an index from being queued twice, as when a guest is activated and deactivated again
    // before a later request has popped it.
    if (queued[index]) return;
    queued[index] = true;
    indices.push(index);
}

ObjectsPool::FreeMembers& ObjectsPool::FreeOf(const std::vector<engine::GameObject*>& list) {
    for (FreeMembers& f : free_)
        if (f.list == &list) return f;
    FreeMembers& f = free_.emplace_back();
    f.list = &list;
    // Members not made by this pool (or made before it kept count) start out as candidates.
    for (std::size_t i = 0; i < list.size(); ++i) f.Push(i);
    return f;
}

void ObjectsPool::Returned(const std::vector<engine::GameObject*>& list, std::size_t index) {
    FreeOf(list).Push(index);
}

engine::GameObject* ObjectsPool::GetPoolObject(std::vector<engine::GameObject*>& list,
                                               const ObjectTemplate& objectTemplate) {
    FreeMembers& free = FreeOf(list);
    // The first inactive member: what a walk through the list from its start would find.
    while (!free.indices.empty()) {
        const std::size_t i = free.indices.top();
        engine::GameObject* member = i < list.size() ? list[i] : nullptr;
        // Until the caller activates this member, another request gets the same one.
        if (member && !member->activeInHierarchy()) return member;  // stays queued until lent out
        free.indices.pop();
        free.queued[i] = false;
    }
    if (notEnoughObjectInPool && totoalNodeCreated < maxNodeCreated) {
        engine::GameObject* made = objectTemplate.Instantiate(&gameObject());
        if (!made) return nullptr;
        // Deactivated before the PooledObject is added, so no return is reported here and the
        // index has to be pushed by hand below.
        made->SetActive(false);
        PooledObject& member = made->AddComponent<PooledObject>();
        member.pool = this;
        member.list = &list;
        member.index = list.size();
        list.push_back(made);
        free.Push(member.index);
        totoalNodeCreated += 1;
        return made;
    }
    return nullptr;
}

}  // namespace game
