#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class ObjectsPool;

// Put on every object a pool makes: tells the pool when the object goes inactive (given back),
// so the pool finds a free object without looking through all of them.
class PooledObject : public engine::Component {
public:
    engine::Ref<ObjectsPool> pool;                          // the pool that made the object
    std::vector<engine::GameObject*>* list = nullptr;       // the pool's list holding it
    std::size_t index = 0;                                  // where in that list

    void OnDisable() override;
};

}  // namespace game
