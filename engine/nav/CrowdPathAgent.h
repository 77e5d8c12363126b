#pragma once

#include <glm/vec3.hpp>

#include "DetourNavMesh.h"
#include "engine/nav/CrowdWatch.h"
#include "engine/nav/PathAgent.h"

struct dtCrowdAgentParams;

namespace engine {

class NavMeshWorld;

// A path agent walking on a NavMeshWorld's navigation mesh, steered by its Detour crowd around
// walls, obstacles and other agents. Made by NavMeshWorld::CreateCrowdAgent.
//
// At the end of its path the agent is held on its spot: others passing by do not push it away,
// so guests standing in a line stay on their slots. It counts as arrived within
// max(endReachedDistance, 0.05) of the end of its path. An agent that wants to walk but has
// not got anywhere for a while (wedged among others) ignores the other agents for a moment.
class CrowdPathAgent final : public PathAgent {
public:
    // Only NavMeshWorld makes these.
    class Key {
        friend class NavMeshWorld;
        Key() = default;
    };
    CrowdPathAgent(Key, NavMeshWorld* world, glm::vec3 position, const PathAgentSettings& settings);
    ~CrowdPathAgent() override;

    glm::vec3 position() const override { return position_; }
    glm::vec3 velocity() const override { return velocity_; }

    // Placed on the mesh and taking part in the crowd (false when disabled, off the ground,
    // the crowd is full or the world has no mesh).
    bool onMesh() const { return crowdIndex_ >= 0; }
    // Standing at the end of its path, held there.
    bool isHeld() const { return holding_; }
    // Ignoring other agents for a moment after being stuck.
    bool isRelieved() const { return reliefTimer_ > 0.0f; }

    // The crowd parameters of an agent with these settings while it walks (for measuring
    // Detour on its own with the same agents).
    static void WalkingParameters(const PathAgentSettings& settings, float maxSpeed, dtCrowdAgentParams& params);

private:
    friend class NavMeshWorld;

    void OnDestinationSet() override;
    void OnMovementChanged() override;
    void OnEnabledChanged() override;
    void OnTeleport(glm::vec3 position) override;

    // Joins the crowd at position_ (moved onto the mesh).
    void Attach();
    void Detach();
    // After a new mesh: joins again and takes up its walk.
    void Rejoin();
    void AfterCrowdStep(float dt);
    void HoldHere();
    // Takes the agent out of the crowd's steering and movement, or puts it back.
    void SetStill(bool still);
    void StartRelief();
    void ApplyParameters();
    void FillParameters(dtCrowdAgentParams& params) const;
    bool IsNear(glm::vec3 point) const;
    void FailPath(const char* reason);
    // What this agent did in the frame, for the world's CrowdWatch.
    void Watch(CrowdWatch& watch, float dt);

    NavMeshWorld* world_;  // not owned; null once the world is gone
    int crowdIndex_ = -1;
    glm::vec3 position_;
    glm::vec3 velocity_{0.0f};

    dtPolyRef targetRef_ = 0;
    glm::vec3 targetPoint_{0.0f};  // the destination moved onto the mesh
    bool targetOffMesh_ = false;   // the destination itself is not walkable
    bool requested_ = false;       // the crowd is walking it to targetPoint_
    bool partialReported_ = false;
    // The destination of the last failure logged: an owner that keeps trying the same place
    // (a guest holding its place in a line) does not fill the log.
    bool failureLogged_ = false;
    glm::vec3 failureLoggedFor_{0.0f};

    bool holding_ = false;
    glm::vec3 holdPosition_{0.0f};

    float stuckTimer_ = 0.0f;
    glm::vec3 stuckCheckPosition_{0.0f};
    float reliefTimer_ = 0.0f;

    CrowdWatch::Mark watchMark_;
};

}  // namespace engine
