#include "engine/nav/NavAgentComponent.h"

#include <cmath>
#include <cstring>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavSystem.h"

namespace engine {

namespace {
// Slower than this (units per second) the object keeps facing the way it faced.
constexpr float kTurnSpeedThreshold = 0.05f;
// A transform this far (units) from where the system wrote it was moved by someone else.
constexpr float kMovedThreshold = 1e-4f;
// Radians; a smaller turn towards the walking direction is left undone.
constexpr float kSmallestTurn = 1e-4f;
}  // namespace

NavAgentComponent::~NavAgentComponent() {
    if (system_) system_->Unregister(this);
}

PathAgent& NavAgentComponent::agent() const {
    if (!agent_) {
        NavSystem& system = NavSystem::Ensure();
        agent_ = system.world().CreateAgent(transform().position(), agentSettings);
        agent_->SetEnabled(isActiveAndEnabled());
        auto* self = const_cast<NavAgentComponent*>(this);
        agent_->SetArrivalHook([self] {
            self->WriteTransform(0.0f);
            self->OnTargetReached();
        });
        agent_->SetFailureHook([self] {
            self->WriteTransform(0.0f);
            self->OnPathFailed();
        });
        system.Register(self);
        system_ = &system;
        self->writtenPosition_ = agent_->position();
        self->positionKnown_ = false;
        self->agentPositionKnown_ = false;
    }
    return *agent_;
}

void NavAgentComponent::Teleport(glm::vec3 position) {
    agent().Teleport(position);
    WriteTransform(0.0f);
}

void NavAgentComponent::Awake() { agent(); }

void NavAgentComponent::OnEnable() {
    PathAgent& a = agent();
    // Placed while disabled: pooled guests are put at their spawn point before activation.
    a.SetEnabled(false);
    a.Teleport(transform().position());
    a.SetEnabled(true);
    WriteTransform(0.0f);
}

void NavAgentComponent::OnDisable() {
    if (agent_) agent_->SetEnabled(false);
}

void NavAgentComponent::OnDestroy() {
    if (system_) system_->Unregister(this);
    system_ = nullptr;
    agent_.reset();
}

NavAgentComponent::ParentSeen NavAgentComponent::SeeParent() const {
    const Transform* parent = transform().parent();
    return {parent, parent ? parent->worldRevision() : 0};
}

bool NavAgentComponent::SameParent(const ParentSeen& seen) const {
    const Transform* parent = transform().parent();
    return parent == seen.parent && (!parent || parent->worldRevision() == seen.revision);
}

bool NavAgentComponent::PositionAsWritten() const {
    if (!positionKnown_) return false;
    const glm::vec3& local = transform().localPosition;
    return std::memcmp(&local, &writtenLocalPosition_, sizeof local) == 0 && SameParent(positionParent_);
}

void NavAgentComponent::RememberPosition(glm::vec3 agentPosition) {
    writtenAgentPosition_ = agentPosition;
    writtenLocalPosition_ = transform().localPosition;
    positionParent_ = SeeParent();
    positionKnown_ = true;
}

void NavAgentComponent::PickUpMovedTransform() {
    if (!agent_ || !agent_->enabled()) return;
    // The same local position under the same parent is the same world position, to the bit.
    if (PositionAsWritten()) return;
    const glm::vec3 now = transform().position();
    if (glm::length(now - writtenPosition_) > kMovedThreshold) {
        agent_->Teleport(now);
        writtenPosition_ = now;
        RememberPosition(now);
        agentPositionKnown_ = false;  // the agent may stand elsewhere than `now`
    }
}

void NavAgentComponent::WriteTransform(float dt) {
    if (!agent_ || !agent_->enabled()) return;
    const glm::vec3 p = agent_->position();
    // Standing still: writing the same position again would give the same local value.
    const bool same =
        agentPositionKnown_ && std::memcmp(&p, &writtenAgentPosition_, sizeof p) == 0 && PositionAsWritten();
    if (!same) {
        transform().SetPosition(p);
        // Read back, so a parent's rounding does not look like a move from outside next frame.
        writtenPosition_ = transform().position();
        RememberPosition(p);
        agentPositionKnown_ = true;
    }
    if (updateRotation && dt > 0.0f) FaceMovement(agent_->velocity(), dt);
}

void NavAgentComponent::FaceMovement(glm::vec3 velocity, float dt) {
    if (velocity.x * velocity.x + velocity.z * velocity.z < kTurnSpeedThreshold * kTurnSpeedThreshold) return;
    // The yaw this component last turned the object to, unless someone turned it since: the
    // same local rotation under the same parent is the rotation it left.
    const glm::quat& local = transform().localRotation;
    bool ours = faced_ && std::memcmp(&local, &facedLocalRotation_, sizeof local) == 0 && SameParent(rotationParent_);
    float current = facedYaw_;
    if (!ours) {
        const glm::quat now = transform().rotation();
        ours = faced_ && std::memcmp(&now, &facedRotation_, sizeof now) == 0;
        if (!ours) {
            const glm::vec3 forward = now * glm::vec3(0.0f, 0.0f, 1.0f);
            current = std::atan2(forward.x, forward.z);
        }
    }
    // Walking on the same way: the yaw measured last.
    const bool sameWay = measured_ && std::memcmp(&velocity.x, &measuredVelocity_[0], sizeof(float)) == 0 &&
                         std::memcmp(&velocity.z, &measuredVelocity_[1], sizeof(float)) == 0;
    if (!sameWay) {
        measuredVelocity_[0] = velocity.x;
        measuredVelocity_[1] = velocity.z;
        measuredYaw_ = std::atan2(velocity.x, velocity.z);
        measured_ = true;
    }
    const float target = measuredYaw_;
    float turn = target - current;
    const float pi = 3.14159265358979f;
    while (turn > pi) turn -= 2.0f * pi;
    while (turn < -pi) turn += 2.0f * pi;
    const float maxTurn = glm::radians(rotationSpeed) * dt;
    turn = std::fmax(-maxTurn, std::fmin(maxTurn, turn));
    // Walking straight on: already facing that way (a turn this small is no visible turn).
    if (ours && std::fabs(turn) < kSmallestTurn) return;
    const float yaw = current + turn;
    // Yaw about +y turning +z (forward) towards +x.
    transform().SetRotation(glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f)));
    facedRotation_ = transform().rotation();  // read back, as a parent's rounding leaves it
    facedLocalRotation_ = transform().localRotation;
    rotationParent_ = SeeParent();
    facedYaw_ = yaw;
    faced_ = true;
}

}  // namespace engine
