/*
 * Keeps the state of one walking order and leaves the movement itself to the On... methods.
 * SetDestination and SearchPath settle the state before calling OnDestinationSet, so that call
 * sees the new order. Arrive and WatchProgress end an order as reached or failed, and each runs
 * its hook last.
 */
#include "engine/nav/PathAgent.h"

#include <algorithm>

#include <glm/geometric.hpp>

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
    RestartProgressWatch();
    if (enabled_) OnDestinationSet();
}

// Repeats the current order. An agent that had already arrived counts as walking again, so its
// arrival hook can run a second time.
void PathAgent::SearchPath() {
    if (!hasDestination_) return;
    reached_ = false;
    status_ = PathStatus::None;
    RestartProgressWatch();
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
    RestartProgressWatch();
    // Disabling drops the order, so enabling again does not resume the old walk.
    if (!enabled) {
        hasDestination_ = false;
        reached_ = false;
        status_ = PathStatus::None;
    }
    OnEnabledChanged();
    // A destination set while disabled was only stored; its walk starts here.
    if (enabled && hasDestination_) OnDestinationSet();
}

void PathAgent::Teleport(glm::vec3 position) {
    // An unfinished walk goes on from the new place, while a finished one is forgotten, so the
    // agent no longer counts as arrived.
    const bool walking = hasDestination_ && !reached_;
    if (!walking) {
        hasDestination_ = false;
        reached_ = false;
        status_ = PathStatus::None;
    }
    RestartProgressWatch();
    OnTeleport(position);
    if (walking && enabled_) {
        // Reset again because OnTeleport may have changed the status.
        status_ = PathStatus::None;
        OnDestinationSet();
    }
}

void PathAgent::Arrive() {
    reached_ = true;
    // A copy, so a hook that replaces itself (a new order with a new hook) stays alive while it runs.
    ArrivalHook hook = hook_;
    // Nothing is written after the hook, so a new destination given inside it stays in force.
    if (hook) hook();
}

void PathAgent::RestartProgressWatch() {
    failed_ = false;
    timeWithoutProgress_ = 0.0f;
    progressMarked_ = false;
}

void PathAgent::WatchProgress(float dt) {
    if (dt <= 0.0f || failed_ || !enabled_ || !hasDestination_ || reached_ || settings_.giveUpTime <= 0.0f) return;
    const glm::vec3 here = position();
    // An agent told to stand (no speed, or not allowed to move) is not failing its walk.
    const bool toldToStand = status_ != PathStatus::Failed && (!canMove_ || maxSpeed_ <= 0.0f);
    // Measures distance from the mark, not distance walked, so circling close to it is no
    // progress.
    if (!progressMarked_ || toldToStand || glm::length(here - progressMark_) >= kProgressDistance) {
        progressMark_ = here;
        progressMarked_ = true;
        timeWithoutProgress_ = 0.0f;
        return;
    }
    // The first call only sets the mark. With a giveUpTime of 2 and steps of 0.5 s, an unmoving
    // agent fails on the fifth call.
    timeWithoutProgress_ += dt;
    if (timeWithoutProgress_ < settings_.giveUpTime) return;
    // Set before the hook so that failure is reported once per order; RestartProgressWatch arms it
    // again, even from inside the hook.
    failed_ = true;
    FailureHook hook = failureHook_;
    if (hook) hook();
}

}  // namespace engine
