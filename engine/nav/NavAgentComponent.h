#pragma once

#include <cstdint>
#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/nav/PathAgent.h"
#include "engine/nav/PathAgentSettings.h"

namespace engine {

class NavSystem;
class Transform;

// A scene object's path agent: walks the object to a destination on the scene's NavWorld and
// calls OnTargetReached once when it gets there. While the component is enabled the agent owns
// the object's position: the NavSystem writes it every frame, and a position set from outside
// (Transform::SetPosition) counts as a teleport. Disabling the object or the component takes
// the agent out of the world and forgets its walk; enabling places it where the object stands.
//
// Subclasses that override Awake, OnEnable, OnDisable or OnDestroy call these versions.
class NavAgentComponent : public Component {
public:
    NavAgentComponent() = default;
    ~NavAgentComponent() override;

    // Used when the agent is made (on the first activation or the first call below); set them
    // before. Later changes of speed go through SetMaxSpeed.
    PathAgentSettings agentSettings;
    bool updateRotation = true;     // turn the object to face where it walks (about y only)
    float rotationSpeed = 720.0f;   // degrees per second of game time

    void SetDestination(glm::vec3 destination) { agent().SetDestination(destination); }
    void SearchPath() { agent().SearchPath(); }
    glm::vec3 destination() const { return agent().destination(); }
    bool hasDestination() const { return agent().hasDestination(); }
    bool reachedDestination() const { return agent().reachedDestination(); }
    bool walkFailed() const { return agent().walkFailed(); }
    bool hasPath() const { return agent().hasPath(); }
    bool pathPending() const { return agent().pathPending(); }
    PathStatus pathStatus() const { return agent().pathStatus(); }
    float maxSpeed() const { return agent().maxSpeed(); }
    void SetMaxSpeed(float unitsPerSecond) { agent().SetMaxSpeed(unitsPerSecond); }
    float endReachedDistance() const { return agent().endReachedDistance(); }
    void SetEndReachedDistance(float units) { agent().SetEndReachedDistance(units); }
    bool canMove() const { return agent().canMove(); }
    void SetCanMove(bool canMove) { agent().SetCanMove(canMove); }
    glm::vec3 position() const { return agent().position(); }
    glm::vec3 velocity() const { return agent().velocity(); }
    // Moves the object and its agent (see PathAgent::Teleport).
    void Teleport(glm::vec3 position);

    // The agent itself, made on first use.
    PathAgent& agent() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // The arrival hook: runs once per destination, from the frame's path-agent update, with the
    // object already at its arrival position.
    virtual void OnTargetReached() {}
    // The failure hook: runs once per destination, from the frame's path-agent update, when the
    // walk gives up (PathAgent::SetFailureHook); the object stands where the agent stopped.
    virtual void OnPathFailed() {}

private:
    friend class NavSystem;

    void PickUpMovedTransform();
    void WriteTransform(float dt);
    void FaceMovement(glm::vec3 velocity, float dt);

    // The parent's world values as a value of this transform was last written or read: while
    // the local value and these stay the same, so does the world value worked out from them.
    struct ParentSeen {
        const Transform* parent = nullptr;
        std::uint64_t revision = 0;
    };
    ParentSeen SeeParent() const;
    bool SameParent(const ParentSeen& seen) const;
    // Whether the world position is `writtenPosition_` still (nobody moved the object).
    bool PositionAsWritten() const;
    void RememberPosition(glm::vec3 agentPosition);

    // Made lazily so a component touched before its object was ever active still works.
    mutable std::unique_ptr<PathAgent> agent_;
    mutable NavSystem* system_ = nullptr;  // not owned; cleared if the system goes first
    glm::vec3 writtenPosition_{0.0f};      // what the system last wrote into the transform
    // How writtenPosition_ came about: the agent's position written (when it was the agent's),
    // the local position that gave, and the parent then.
    bool positionKnown_ = false;
    bool agentPositionKnown_ = false;
    glm::vec3 writtenAgentPosition_{0.0f};
    glm::vec3 writtenLocalPosition_{0.0f};
    ParentSeen positionParent_;
    // The world rotation FaceMovement last gave the object and its yaw (radians), so a walk
    // straight on neither measures the facing again nor turns the object.
    glm::quat facedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    float facedYaw_ = 0.0f;
    bool faced_ = false;
    // The local rotation that gave facedRotation_ and the parent then.
    glm::quat facedLocalRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    ParentSeen rotationParent_;
    // The last walking direction measured (x, z) and its yaw.
    float measuredVelocity_[2] = {0.0f, 0.0f};
    float measuredYaw_ = 0.0f;
    bool measured_ = false;
};

}  // namespace engine
