#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"

namespace engine {
class Engine;
}

namespace game {

// Makes the preferences durable when the application pauses or quits; they are written
// through at once otherwise. Added to the engine it listens to, so it listens for that
// engine's whole life.
class PreferencesSaver final : public engine::EngineSystem {
public:
    static constexpr int kOrder = 950;  // no frame work; the place only has to be its own

    explicit PreferencesSaver(engine::Engine& engine);

private:
    engine::ScopedConnection paused_;
    engine::ScopedConnection quitting_;
};

}  // namespace game
