#pragma once

#include "engine/nav/PathAgent.h"

namespace engine {

class StraightLineNavWorld;

// Walks in a straight line to its destination at its maximum speed, through anything in the
// way. Serves unit tests and the simulator's fast mode, where only the timing of the walks
// matters. Stands alone (drive it with Update) or lives in a StraightLineNavWorld.
class StraightLinePathAgent final : public PathAgent {
public:
    explicit StraightLinePathAgent(glm::vec3 position, const PathAgentSettings& settings = {});
    ~StraightLinePathAgent() override;

    glm::vec3 position() const override { return position_; }
    glm::vec3 velocity() const override { return velocity_; }

    // Moves for `dt` seconds of game time and reports the arrival when the remaining distance
    // falls to endReachedDistance or less. A destination its world marks unwalkable has no
    // path: the agent stands until the walk gives up. A walk of distance d at speed v (endReachedDistance
    // 0) arrives in the frame in which the walked time reaches d / v.
    void Update(float dt);

private:
    friend class StraightLineNavWorld;

    void OnDestinationSet() override;
    void OnMovementChanged() override;
    void OnEnabledChanged() override;
    void OnTeleport(glm::vec3 position) override;

    glm::vec3 position_;
    glm::vec3 velocity_{0.0f};
    StraightLineNavWorld* world_ = nullptr;  // not owned; clears itself when the world goes first
};

}  // namespace engine
