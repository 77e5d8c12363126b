#pragma once

#include <cstddef>
#include <functional>
#include <queue>
#include <vector>

#include "engine/core/Component.h"
#include "game/park/ObjectTemplate.h"

namespace engine {
class GameObject;
}

namespace game {

// The one pool of guest objects. Guests are made on demand up to a limit and never destroyed:
// a guest is in use while its object is active and free while it is inactive, so callers give
// one back by deactivating it. The pool hears of every deactivation (through the PooledObject on
// each guest) and keeps the free ones in order, so finding the first free guest takes constant
// time however many are out.
class ObjectsPool : public engine::Component {
public:
    static inline ObjectsPool* instance = nullptr;

    ObjectTemplate npcTemplate;                // the guest template, set in the scene
    int totoalNodeCreated = 0;                 // guests made while running
    int maxNodeCreated = 100;                  // most guests the pool may make
    std::vector<engine::GameObject*> npcList;  // every guest the pool owns, active or not
    bool notEnoughObjectInPool = true;         // the pool may make new guests

    // A free guest (inactive, for the caller to place and activate), or null.
    engine::GameObject* GetNPC();
    // The first inactive member of `list`, else a new copy of `objectTemplate` while the pool
    // may grow, else null.
    engine::GameObject* GetPoolObject(std::vector<engine::GameObject*>& list,
                                      const ObjectTemplate& objectTemplate);

    // A member of `list` at `index` went inactive: free again (called by its PooledObject).
    void Returned(const std::vector<engine::GameObject*>& list, std::size_t index);

    void Awake() override;
    void OnDestroy() override;

private:
    // Indices of a list's members that may be free, smallest first; each inactive member is in
    // it, and an index popped off is checked again before it is lent.
    struct FreeMembers {
        const std::vector<engine::GameObject*>* list = nullptr;
        std::priority_queue<std::size_t, std::vector<std::size_t>, std::greater<>> indices;
        std::vector<bool> queued;  // by index: in `indices`
        void Push(std::size_t index);
    };
    FreeMembers& FreeOf(const std::vector<engine::GameObject*>& list);

    std::vector<FreeMembers> free_;  // one per list lent from (the guests' list only, today)
};

}  // namespace game
