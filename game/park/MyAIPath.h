#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/nav/NavAgentComponent.h"

namespace game {

// A guest's path agent: every step of the guest's visit is a walking order with a callback that
// runs when the guest gets there. Callbacks may give the next order, deactivate the guest or call
// into queues; the bookkeeping below keeps the newest order's callback alive through all of that.
class MyAIPath : public engine::NavAgentComponent {
public:
    using Callback = std::function<void()>;
    // Callbacks are held by identity, so a disabled agent can drop exactly the ones it owns.
    using CallbackRef = std::shared_ptr<const Callback>;

    // The callback of the current order: runs once when the agent reaches its destination.
    CallbackRef almostReachedDest;
    // Pending callbacks in order; the first entry is the one the current callback came from.
    std::vector<CallbackRef> subEventList;

    // Walking order with an arrival callback; a newer order replaces the callback of an order
    // still under way.
    void MoveTo(glm::vec3 firtDestination, Callback onFirstDestReched);
    // The same, with a callback for a walk that gives up (no path, or no progress for the
    // agent's give-up time): it runs instead of the arrival callback, and the order is over.
    void MoveTo(glm::vec3 firtDestination, Callback onFirstDestReched, Callback onPathFailed);
    // New destination and path; the callbacks stay as they are.
    void MoveTo(glm::vec3 destination);
    // Runs the current callback and moves on to the next pending one.
    void OnAlmostReachedDestination();
    // A random point up to 10 units around the agent on the ground plane, at its own height.
    glm::vec3 PickRandomPoint();
    void UpdateSpeed(float newSpeed);
    // The one warning of a walk given up: who, where it was going (`target` names it), and
    // what the guest does instead.
    void WarnWalkGivenUp(const std::string& target, const std::string& instead) const;

    void OnDisable() override;

protected:
    void OnTargetReached() override;
    void OnPathFailed() override;

private:
    // The current order's failure callback, if it has one.
    CallbackRef pathFailed_;
};

}  // namespace game
