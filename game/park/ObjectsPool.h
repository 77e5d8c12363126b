#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/park/ObjectTemplate.h"

namespace engine {
class GameObject;
}

namespace game {

// The one pool of guest objects. Guests are made on demand up to a limit and never destroyed:
// a guest is in use while its object is active and free while it is inactive, so callers give
// one back by deactivating it.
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

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
