/*
 * Moves straight-line agents in the order they were made and tells them which points are walkable.
 * Callers own the agents; world and agent hold raw pointers to each other, and whichever is
 * destroyed first clears the other's.
 */
#include "engine/nav/StraightLineNavWorld.h"

#include <algorithm>

#include <glm/common.hpp>

namespace engine {

StraightLineNavWorld::~StraightLineNavWorld() {
    for (StraightLinePathAgent* agent : agents_) {
        if (agent) agent->world_ = nullptr;
    }
}

std::unique_ptr<PathAgent> StraightLineNavWorld::CreateAgent(glm::vec3 position,
                                                             const PathAgentSettings& settings) {
    return CreateStraightLineAgent(position, settings);
}

std::unique_ptr<StraightLinePathAgent> StraightLineNavWorld::CreateStraightLineAgent(
    glm::vec3 position, const PathAgentSettings& settings) {
    auto agent = std::make_unique<StraightLinePathAgent>(position, settings);
    agent->world_ = this;
    agents_.push_back(agent.get());
    return agent;
}

void StraightLineNavWorld::Update(float dt) {
    if (hasHoles_) {
        std::erase(agents_, nullptr);
        hasHoles_ = false;
    }
    // Agents made by an arrival hook during this update start moving next frame.
    const size_t count = agents_.size();
    // Indexed because a hook may create an agent, and the growing vector would invalidate
    // iterators.
    for (size_t i = 0; i < count; ++i) {
        if (StraightLinePathAgent* agent = agents_[i]) agent->Update(dt);
    }
}

void StraightLineNavWorld::AddWalkableArea(glm::vec3 min, glm::vec3 max) {
    // Corners may come mixed: (5,0,1) and (2,0,3) are stored as (2,0,1) to (5,0,3).
    walkable_.push_back({glm::min(min, max), glm::max(min, max)});
}

bool StraightLineNavWorld::IsWalkable(glm::vec3 point) const {
    if (walkable_.empty()) return true;
    // Edges count as inside, so boxes that share a border join without a gap.
    return std::any_of(walkable_.begin(), walkable_.end(), [&](const Area& area) {
        return point.x >= area.min.x && point.x <= area.max.x && point.z >= area.min.z && point.z <= area.max.z;
    });
}

int StraightLineNavWorld::agentCount() const {
    return static_cast<int>(std::count_if(agents_.begin(), agents_.end(),
                                          [](const StraightLinePathAgent* a) { return a != nullptr; }));
}

void StraightLineNavWorld::Unregister(StraightLinePathAgent* agent) {
    auto it = std::find(agents_.begin(), agents_.end(), agent);
    // Erasing here would shift later agents down a place and make a running Update skip one.
    if (it != agents_.end()) {
        *it = nullptr;
        hasHoles_ = true;
    }
}

}  // namespace engine
