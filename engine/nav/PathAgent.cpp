#include "engine/nav/PathAgent.h"

#include <algorithm>

namespace engine {

PathAgent::PathAgent(const PathAgentSettings& settings)
    : settings_(settings),
      maxSpeed_(std::max(0.0f, settings.maxSpeed)),
      endReachedDistance_(std::max(0.0f, settings.endReachedDistance)) {}

void PathAgent::SetDestination(glm::vec3 destination) {
    destination_ = destination;
    hasDestination_ = true;
    reached_ = false;
    status_ = PathStatus::None;
    if (enabled_) OnDestinationSet();
}

void PathAgent::SearchPath() {
    if (!hasDestination_) return;
    reached_ = false;
    status_ = PathStatus::None;
    if (enabled_) OnDestinationSet();
}

void PathAgent::SetMaxSpeed(float unitsPerSecond) {
    maxSpeed_ = std::max(0.0f, unitsPerSecond);
    OnMovementChanged();
}

void PathAgent::SetEndReachedDistance(float units) { endReachedDistance_ = std::max(0.0f, units); }

void PathAgent::SetCanMove(bool canMove) {
    if (canMove_ == canMove) return;
    canMove_ = canMove;
    OnMovementChanged();
}

void PathAgent::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!enabled) {
        hasDestination_ = false;
        reached_ = false;
        status_ = PathStatus::None;
    }
    OnEnabledChanged();
    if (enabled && hasDestination_) OnDestinationSet();
}

void PathAgent::Teleport(glm::vec3 position) {
    const bool walking = hasDestination_ && !reached_;
    if (!walking) {
        hasDestination_ = false;
        reached_ = false;
        status_ = PathStatus::None;
    }
    OnTeleport(position);
    if (walking && enabled_) {
        status_ = PathStatus::None;
        OnDestinationSet();
    }
}

void PathAgent::Arrive() {
    reached_ = true;
    // A copy, so a hook that replaces itself (a new order with a new hook) stays alive while it runs.
    ArrivalHook hook = hook_;
    if (hook) hook();
}

}  // namespace engine
