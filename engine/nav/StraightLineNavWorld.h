#pragma once

#include <vector>

#include "engine/nav/NavWorld.h"
#include "engine/nav/StraightLinePathAgent.h"

namespace engine {

// A world without ground: every agent walks straight to its destination. Agents are updated
// in the order they were made, so runs repeat exactly.
class StraightLineNavWorld final : public NavWorld {
public:
    StraightLineNavWorld() = default;
    ~StraightLineNavWorld() override;
    StraightLineNavWorld(const StraightLineNavWorld&) = delete;
    StraightLineNavWorld& operator=(const StraightLineNavWorld&) = delete;

    std::unique_ptr<PathAgent> CreateAgent(glm::vec3 position,
                                           const PathAgentSettings& settings = {}) override;
    std::unique_ptr<StraightLinePathAgent> CreateStraightLineAgent(glm::vec3 position,
                                                                   const PathAgentSettings& settings = {});
    void Update(float dt) override;

    int agentCount() const;

    // Limits where agents can go to the boxes given (each from its smallest to its largest
    // corner, y ignored); no box at all: anywhere. A destination outside every box has no path.
    void AddWalkableArea(glm::vec3 min, glm::vec3 max);
    bool IsWalkable(glm::vec3 point) const;

private:
    friend class StraightLinePathAgent;
    void Unregister(StraightLinePathAgent* agent);

    // Destroyed agents leave a null behind while an update runs; holes are closed between updates.
    std::vector<StraightLinePathAgent*> agents_;
    bool hasHoles_ = false;
    struct Area {
        glm::vec3 min;
        glm::vec3 max;
    };
    std::vector<Area> walkable_;
};

}  // namespace engine
