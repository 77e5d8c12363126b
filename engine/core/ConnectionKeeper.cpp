/*
 * Reuses the keeper already on the object, so repeated calls gather their connections in one
 * component.
 */
#include "engine/core/ConnectionKeeper.h"

#include "engine/core/GameObject.h"

namespace engine {

void ConnectionKeeper::Keep(GameObject& object, Connection connection) {
    ConnectionKeeper* keeper = object.GetComponent<ConnectionKeeper>();
    if (!keeper) keeper = &object.AddComponent<ConnectionKeeper>();
    keeper->Keep(std::move(connection));
}

}  // namespace engine
