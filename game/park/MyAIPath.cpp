#include "game/park/MyAIPath.h"

#include <algorithm>
#include <cstdio>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace game {

void MyAIPath::MoveTo(glm::vec3 firtDestination, Callback onFirstDestReched) {
    MoveTo(firtDestination, std::move(onFirstDestReched), Callback{});
}

void MyAIPath::MoveTo(glm::vec3 firtDestination, Callback onFirstDestReched, Callback onPathFailed) {
    pathFailed_ = onPathFailed ? std::make_shared<const Callback>(std::move(onPathFailed)) : nullptr;
    auto callback = std::make_shared<const Callback>(std::move(onFirstDestReched));
    almostReachedDest = callback;
    subEventList.push_back(callback);
    // An order given while walking cancels the previous order's callback. One given at the
    // destination (from inside an arrival callback) leaves that callback for the arrival
    // clean-up to retire.
    if (!reachedDestination() && subEventList.size() > 1) subEventList.erase(subEventList.begin());
    MoveTo(firtDestination);
}

void MyAIPath::MoveTo(glm::vec3 destination) {
    // SetDestination asks the path service for a path to it.
    SetDestination(destination);
}

void MyAIPath::OnTargetReached() {
    OnAlmostReachedDestination();
}

void MyAIPath::OnAlmostReachedDestination() {
    // The order that arrived is over; an order given by its callback brings its own.
    const CallbackRef arrivedOrdersFailure = pathFailed_;
    // Held here: the callback may give a new order, which replaces almostReachedDest under it.
    if (CallbackRef running = almostReachedDest) {
        if (*running) (*running)();
    }
    if (pathFailed_ == arrivedOrdersFailure) pathFailed_.reset();
    almostReachedDest.reset();
    if (subEventList.size() > 1) {
        subEventList.erase(subEventList.begin());
        almostReachedDest = subEventList.front();
    } else {
        subEventList.clear();
    }
}

glm::vec3 MyAIPath::PickRandomPoint() {
    // Uniform in the unit ball by rejection, so every draw comes from the engine's seeded stream.
    glm::vec3 inBall;
    do {
        inBall = {engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                  engine::Random::Range(-1.0f, 1.0f)};
    } while (glm::dot(inBall, inBall) > 1.0f);
    inBall *= 10.0f;
    glm::vec3 point = transform().position();
    point.x += inBall.x;
    point.z += inBall.z;
    return point;
}

void MyAIPath::UpdateSpeed(float newSpeed) {
    SetMaxSpeed(newSpeed);
}

void MyAIPath::OnPathFailed() {
    // The order is over: its arrival callback will not run. The failure callback usually gives
    // the next order.
    const CallbackRef failing = std::move(pathFailed_);
    pathFailed_.reset();
    almostReachedDest.reset();
    subEventList.clear();
    if (failing && *failing) {
        (*failing)();
    } else {
        WarnWalkGivenUp("its destination", "it stands where it is");
    }
}

void MyAIPath::WarnWalkGivenUp(const std::string& target, const std::string& instead) const {
    const glm::vec3 to = destination();
    char where[96];
    std::snprintf(where, sizeof where, "(%.2f, %.2f, %.2f)", static_cast<double>(to.x), static_cast<double>(to.y),
                  static_cast<double>(to.z));
    engine::Log::Warning("Guest " + gameObject().name + " gave up walking to " + target + " at " + where + ": " +
                         instead);
}

void MyAIPath::OnDisable() {
    engine::NavAgentComponent::OnDisable();
    pathFailed_.reset();
    // The list keeps its entries; the next order after the guest comes back retires them.
    for (const CallbackRef& pending : subEventList) {
        if (almostReachedDest == pending) almostReachedDest.reset();
    }
}

}  // namespace game
