#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "engine/nav/PathAgentSettings.h"
#include "engine/nav/PathStatus.h"

namespace engine {

// A walking agent: give it a destination, it finds a path, walks it and reports its arrival
// once through the arrival hook. Movement happens only in the update of the world that owns
// the agent (NavWorld::Update), never inside these calls, so a hook may safely give the next
// order, disable the agent or order other agents about.
class PathAgent {
public:
    using ArrivalHook = std::function<void()>;
    using FailureHook = std::function<void()>;
    // Moving less than this (units) counts as getting nowhere.
    static constexpr float kProgressDistance = 0.1f;

    explicit PathAgent(const PathAgentSettings& settings);
    virtual ~PathAgent() = default;
    PathAgent(const PathAgent&) = delete;
    PathAgent& operator=(const PathAgent&) = delete;

    // Sets the destination and asks for a path to it. Clears reachedDestination; the arrival
    // hook then runs once when the end of the new path is reached. A disabled agent keeps the
    // destination and asks for its path when enabled.
    void SetDestination(glm::vec3 destination);
    // Asks again for a path to the current destination; does nothing without one.
    void SearchPath();
    glm::vec3 destination() const { return destination_; }
    bool hasDestination() const { return hasDestination_; }

    // True from the arrival at the end of the path until the next destination, teleport or
    // disable. When the destination cannot be reached (pathStatus Partial) it means "at the
    // nearest point it can reach", so the walk always comes to an end.
    bool reachedDestination() const { return reached_; }
    // A path is known (walking it, or at its end).
    bool hasPath() const { return status_ == PathStatus::Complete || status_ == PathStatus::Partial; }
    bool pathPending() const { return status_ == PathStatus::Pending; }
    PathStatus pathStatus() const { return status_; }

    float maxSpeed() const { return maxSpeed_; }
    // Units per second; negative values count as 0.
    void SetMaxSpeed(float unitsPerSecond);
    float endReachedDistance() const { return endReachedDistance_; }
    void SetEndReachedDistance(float units);

    // An agent that cannot move keeps its path and destination but stands still.
    bool canMove() const { return canMove_; }
    void SetCanMove(bool canMove);

    // A disabled agent takes no part in the world (others walk through its place); disabling
    // forgets the destination and the path.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    virtual glm::vec3 position() const = 0;
    virtual glm::vec3 velocity() const = 0;

    // Puts the agent at `position` (crowd agents: the nearest walkable point). A walk under way
    // goes on from there with a new path; a finished walk is forgotten (no destination), so
    // the agent stands at its new place.
    void Teleport(glm::vec3 position);

    // Called once per destination, from the world's update, when the end of the path is reached.
    void SetArrivalHook(ArrivalHook hook) { hook_ = std::move(hook); }
    // Called once per destination, from the world's update, when the walk gives up: it has not
    // got kProgressDistance further for settings().giveUpTime seconds of game time while it
    // should be walking, whether for want of a path or held back on the way. The agent then
    // stands where it is until its next order.
    void SetFailureHook(FailureHook hook) { failureHook_ = std::move(hook); }
    // The walk to the current destination gave up (see SetFailureHook).
    bool walkFailed() const { return failed_; }

    const PathAgentSettings& settings() const { return settings_; }

protected:
    // The implementation asks for a path to destination() (hasDestination() is true and the
    // agent enabled).
    virtual void OnDestinationSet() = 0;
    virtual void OnMovementChanged() {}
    virtual void OnEnabledChanged() = 0;
    virtual void OnTeleport(glm::vec3 position) = 0;

    void SetPathStatus(PathStatus status) { status_ = status; }
    // Marks the destination reached and runs the hook. The hook may destroy the agent: the
    // caller must not touch `this` afterwards.
    void Arrive();
    // Keeps the time the walk has gone without progress, after the agent moved for `dt`
    // seconds, and gives the walk up when it is too long. Runs the failure hook, which may
    // destroy the agent: call it last.
    void WatchProgress(float dt);

private:
    PathAgentSettings settings_;
    void RestartProgressWatch();

    ArrivalHook hook_;
    FailureHook failureHook_;
    bool failed_ = false;
    float timeWithoutProgress_ = 0.0f;
    glm::vec3 progressMark_{0.0f};
    bool progressMarked_ = false;
    glm::vec3 destination_{0.0f};
    bool hasDestination_ = false;
    bool reached_ = false;
    PathStatus status_ = PathStatus::None;
    float maxSpeed_;
    float endReachedDistance_;
    bool canMove_ = true;
    bool enabled_ = true;
};

}  // namespace engine
