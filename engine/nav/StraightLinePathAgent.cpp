#include "engine/nav/StraightLinePathAgent.h"

#include <glm/geometric.hpp>

#include "engine/nav/StraightLineNavWorld.h"

namespace engine {

StraightLinePathAgent::StraightLinePathAgent(glm::vec3 position, const PathAgentSettings& settings)
    : PathAgent(settings), position_(position) {}

StraightLinePathAgent::~StraightLinePathAgent() {
    if (world_) world_->Unregister(this);
}

void StraightLinePathAgent::Update(float dt) {
    // A paused game (time scale 0) moves nobody and finishes no walk.
    if (dt <= 0.0f) return;
    if (!enabled() || !hasDestination() || reachedDestination()) {
        velocity_ = glm::vec3(0.0f);
        return;
    }
    // No way there: it stands until the walk gives up.
    if (pathStatus() == PathStatus::Failed) {
        velocity_ = glm::vec3(0.0f);
        WatchProgress(dt);  // may destroy this agent
        return;
    }
    // The allowance keeps float rounding from costing a walk one extra frame.
    constexpr float kAllowance = 1e-4f;
    const glm::vec3 toTarget = destination() - position_;
    float remaining = glm::length(toTarget);
    if (canMove() && remaining > 0.0f) {
        const float step = maxSpeed() * dt;
        if (step >= remaining - kAllowance) {
            position_ = destination();
            velocity_ = toTarget / dt;
            remaining = 0.0f;
        } else {
            const glm::vec3 direction = toTarget / remaining;
            position_ += direction * step;
            velocity_ = direction * maxSpeed();
            remaining -= step;
        }
    } else {
        velocity_ = glm::vec3(0.0f);
    }
    if (remaining <= endReachedDistance() + kAllowance) {
        velocity_ = glm::vec3(0.0f);
        Arrive();  // may destroy this agent
        return;
    }
    WatchProgress(dt);  // may destroy this agent
}

void StraightLinePathAgent::OnDestinationSet() {
    const bool reachable = !world_ || world_->IsWalkable(destination());
    SetPathStatus(reachable ? PathStatus::Complete : PathStatus::Failed);
}

void StraightLinePathAgent::OnMovementChanged() {
    if (!canMove()) velocity_ = glm::vec3(0.0f);
}

void StraightLinePathAgent::OnEnabledChanged() { velocity_ = glm::vec3(0.0f); }

void StraightLinePathAgent::OnTeleport(glm::vec3 position) {
    position_ = position;
    velocity_ = glm::vec3(0.0f);
}

}  // namespace engine
