#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "engine/nav/PathAgent.h"
#include "engine/nav/PathAgentSettings.h"

namespace engine {

// Where path agents live: makes them and moves them all once per frame. The scene holds one
// world; which kind (navigation mesh with a crowd, or straight lines) is the scene's choice,
// and the code giving walking orders sees only PathAgent.
class NavWorld {
public:
    virtual ~NavWorld() = default;

    // The agent stays registered with this world until it is destroyed. It must not outlive
    // the world's use: a world destroyed first leaves its agents standing still.
    virtual std::unique_ptr<PathAgent> CreateAgent(glm::vec3 position,
                                                   const PathAgentSettings& settings = {}) = 0;
    // Moves every agent by `dt` seconds of scaled game time (0 while the game is paused) and
    // runs the arrival hooks of those that reached the end of their path.
    virtual void Update(float dt) = 0;
};

}  // namespace engine
