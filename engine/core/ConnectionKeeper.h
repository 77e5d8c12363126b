#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

class GameObject;

// Holds connections for as long as its game object lives. A scene wires a control to what it
// does once, for the control's whole life; the control's object keeps that wiring.
class ConnectionKeeper final : public Component {
public:
    void Keep(Connection connection) { connections_.emplace_back(std::move(connection)); }

    // Keeps `connection` on `object`, adding the keeper the first time.
    static void Keep(GameObject& object, Connection connection);

private:
    std::vector<ScopedConnection> connections_;
};

}  // namespace engine
