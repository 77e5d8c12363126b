/*
 * Reports the object's list index to its pool on deactivation, if both are set.
 */
#include "game/park/PooledObject.h"

#include "game/park/ObjectsPool.h"

namespace game {

void PooledObject::OnDisable() {
    if (ObjectsPool* owner = pool.get(); owner && list) owner->Returned(*list, index);
}

}  // namespace game
