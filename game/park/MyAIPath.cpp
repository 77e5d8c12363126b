#include "game/park/MyAIPath.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace game {

void MyAIPath::MoveTo(glm::vec3 firtDestination, Callback onFirstDestReched) {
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
    // Held here: the callback may give a new order, which replaces almostReachedDest under it.
    if (CallbackRef running = almostReachedDest) {
        if (*running) (*running)();
    }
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

void MyAIPath::OnDisable() {
    engine::NavAgentComponent::OnDisable();
    // The list keeps its entries; the next order after the guest comes back retires them.
    for (const CallbackRef& pending : subEventList) {
        if (almostReachedDest == pending) almostReachedDest.reset();
    }
}

}  // namespace game
