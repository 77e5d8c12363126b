#include "engine/nav/CrowdPathAgent.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "DetourCommon.h"
#include "DetourCrowd.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshWorld.h"

namespace engine {

namespace {

std::string PointText(glm::vec3 p) {
    char text[96];
    std::snprintf(text, sizeof(text), "(%.2f, %.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y),
                  static_cast<double>(p.z));
    return text;
}

float HorizontalDistance(glm::vec3 a, glm::vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
// The same squared, for the checks every agent makes every step (no square root).
float HorizontalDistanceSquared(glm::vec3 a, glm::vec3 b) {
    const float x = a.x - b.x;
    const float z = a.z - b.z;
    return x * x + z * z;
}

// How far (in agent radii) a walker looks for other agents to steer around and keep its distance
// from: the crowd's neighbour search, the walls it steers along and its separation. Detour's
// own example uses 12; with 6 the proximity grid and the avoidance sampling have far fewer
// agents and walls to go through, and a greedy hour's walkers zigzag, touch others and get
// wedged less, not more (parkidle-sim --crowd-watch, three seeds). 4 is cheaper still, but
// then walkers see a line of guests too late and cut through it (NavMeshQueue test).
constexpr float kNeighbourRangeRadii = 6.0f;
// The crowd needs a positive neighbour range; this one finds nobody.
constexpr float kNoNeighboursRange = 0.01f;
// Units; crowd agents count this close as arrived even with a smaller endReachedDistance.
constexpr float kMinArrivalDistance = 0.05f;

}  // namespace

CrowdPathAgent::CrowdPathAgent(Key, NavMeshWorld* world, glm::vec3 position, const PathAgentSettings& settings)
    : PathAgent(settings), world_(world), position_(position) {}

CrowdPathAgent::~CrowdPathAgent() {
    if (!world_) return;
    Detach();
    world_->Unregister(this);
}

void CrowdPathAgent::Attach() {
    if (crowdIndex_ >= 0 || !world_ || !world_->crowd() || !enabled()) return;
    dtPolyRef ref = 0;
    glm::vec3 onGround;
    if (!world_->FindNearestPoly(position_, &ref, &onGround)) {
        Log::Warning("Nav agent is off the walkable ground at " + PointText(position_));
        return;
    }
    position_ = onGround;
    dtCrowdAgentParams params{};
    FillParameters(params);
    crowdIndex_ = world_->crowd()->addAgent(glm::value_ptr(position_), &params);
    if (crowdIndex_ < 0) {
        Log::Error("Nav crowd is full (" + std::to_string(world_->settings().maxAgents) + " agents)");
        return;
    }
    stuckTimer_ = 0.0f;
    stuckCheckPosition_ = position_;
}

void CrowdPathAgent::Detach() {
    if (crowdIndex_ >= 0 && world_ && world_->crowd()) world_->crowd()->removeAgent(crowdIndex_);
    crowdIndex_ = -1;
    velocity_ = glm::vec3(0.0f);
    holding_ = false;
    requested_ = false;
    reliefTimer_ = 0.0f;
    stuckTimer_ = 0.0f;
}

void CrowdPathAgent::Rejoin() {
    Attach();
    if (!hasDestination()) return;
    if (reachedDestination()) {
        if (onMesh()) HoldHere();
    } else {
        OnDestinationSet();
    }
}

void CrowdPathAgent::OnDestinationSet() {
    requested_ = false;
    partialReported_ = false;
    stuckTimer_ = 0.0f;
    stuckCheckPosition_ = position_;
    if (!onMesh()) {
        FailPath("the agent is not on the walkable ground");
        return;
    }
    dtCrowd* crowd = world_->crowd();
    if (!world_->FindNearestPoly(destination(), &targetRef_, &targetPoint_)) {
        FailPath("no walkable ground near the destination");
        return;
    }
    // Ground within the agent radius of a wall is cut away for the agent's centre; a spot
    // there is a normal place to stand, not a destination off the ground.
    targetOffMesh_ = HorizontalDistance(targetPoint_, destination()) >
                     endReachedDistance() + world_->settings().agentRadius;
    if (IsNear(targetPoint_)) {
        // Already there: no walk, and a standing agent is not let go for a step. The arrival
        // itself is reported by the next update.
        crowd->resetMoveTarget(crowdIndex_);
        if (!holding_) HoldHere();
        SetPathStatus(targetOffMesh_ ? PathStatus::Partial : PathStatus::Complete);
        return;
    }
    if (holding_) {
        holding_ = false;
        SetStill(false);
        ApplyParameters();
    }
    if (!crowd->requestMoveTarget(crowdIndex_, targetRef_, glm::value_ptr(targetPoint_))) {
        FailPath("the crowd refused the move");
        return;
    }
    requested_ = true;
    SetPathStatus(PathStatus::Pending);
}

void CrowdPathAgent::OnMovementChanged() { ApplyParameters(); }

void CrowdPathAgent::OnEnabledChanged() {
    if (enabled()) {
        Attach();
    } else {
        Detach();
    }
}

void CrowdPathAgent::OnTeleport(glm::vec3 position) {
    Detach();
    position_ = position;
    Attach();
}

void CrowdPathAgent::AfterCrowdStep(float dt) {
    // An agent off the ground cannot walk at all; its walk gives up like any other.
    if (crowdIndex_ < 0) {
        WatchProgress(dt);  // may destroy this agent
        return;
    }
    dtCrowd* crowd = world_->crowd();
    dtCrowdAgent* agent = crowd->getEditableAgent(crowdIndex_);
    if (!agent || !agent->active) return;

    if (holding_) {
        // Held agents are kept still (see SetStill); should the crowd have moved one all the
        // same, it is put back on its spot. The velocity it arrived with is what the walkers
        // saw of it for one more step; now it stands.
        const glm::vec3 pushed = glm::make_vec3(agent->npos);
        if (agent->state == DT_CROWDAGENT_STATE_WALKING &&
            (HorizontalDistanceSquared(pushed, holdPosition_) > 1e-8f || std::abs(pushed.y - holdPosition_.y) > 1e-4f)) {
            agent->corridor.movePosition(glm::value_ptr(holdPosition_), world_->query(), &world_->filter());
            dtVcopy(agent->npos, agent->corridor.getPos());
        }
        dtVset(agent->vel, 0.0f, 0.0f, 0.0f);
        dtVset(agent->nvel, 0.0f, 0.0f, 0.0f);
        dtVset(agent->dvel, 0.0f, 0.0f, 0.0f);
    }
    position_ = glm::make_vec3(agent->npos);
    velocity_ = glm::make_vec3(agent->vel);

    if (reliefTimer_ > 0.0f) {
        reliefTimer_ -= dt;
        if (reliefTimer_ <= 0.0f) {
            reliefTimer_ = 0.0f;
            ApplyParameters();
        }
    }

    if (pathStatus() == PathStatus::Failed) {
        WatchProgress(dt);  // may destroy this agent
        return;
    }
    if (!hasDestination() || reachedDestination()) return;

    if (requested_) {
        switch (agent->targetState) {
            case DT_CROWDAGENT_TARGET_VALID: {
                const bool cutOff = agent->corridor.getLastPoly() != targetRef_;
                const bool partial = targetOffMesh_ || cutOff;
                SetPathStatus(partial ? PathStatus::Partial : PathStatus::Complete);
                if (partial && !partialReported_) {
                    partialReported_ = true;
                    Log::Warning("Path partial: " + PointText(destination()) +
                                 " cannot be reached, walking to the nearest point");
                }
                break;
            }
            case DT_CROWDAGENT_TARGET_FAILED:
            case DT_CROWDAGENT_TARGET_NONE:
            case DT_CROWDAGENT_TARGET_VELOCITY:
                FailPath("no path to the destination");
                return;
            default:
                SetPathStatus(PathStatus::Pending);
                break;
        }
    }

    if (pathStatus() == PathStatus::Complete || pathStatus() == PathStatus::Partial) {
        const glm::vec3 end = requested_ ? glm::make_vec3(agent->corridor.getTarget()) : targetPoint_;
        if (IsNear(end)) {
            requested_ = false;
            crowd->resetMoveTarget(crowdIndex_);
            // The crowd slows down short of the end; the agent steps onto it, so guests in a line
            // or at a stand each stand on their own spot, not bunched where they stopped.
            agent->corridor.movePosition(glm::value_ptr(end), world_->query(), &world_->filter());
            dtVcopy(agent->npos, agent->corridor.getPos());
            position_ = glm::make_vec3(agent->npos);
            HoldHere();
            if (CrowdWatch* watch = world_->watch_.get()) watch->CountArrival(watchMark_);
            Arrive();  // may destroy this agent
            return;
        }
    }

    if (canMove() && maxSpeed() > 0.0f && pathStatus() != PathStatus::Pending) {
        const NavMeshSettings& s = world_->settings();
        if (HorizontalDistanceSquared(position_, stuckCheckPosition_) >= s.stuckDistance * s.stuckDistance) {
            stuckCheckPosition_ = position_;
            stuckTimer_ = 0.0f;
        } else {
            stuckTimer_ += dt;
            if (stuckTimer_ >= s.stuckTime) StartRelief();
        }
    } else {
        stuckTimer_ = 0.0f;
        stuckCheckPosition_ = position_;
    }
    WatchProgress(dt);  // may destroy this agent
}

void CrowdPathAgent::HoldHere() {
    const bool was = holding_;
    holding_ = true;
    holdPosition_ = position_;
    velocity_ = glm::vec3(0.0f);
    stuckTimer_ = 0.0f;
    if (!was) {
        SetStill(true);
        ApplyParameters();
    }
}

void CrowdPathAgent::SetStill(bool still) {
    if (crowdIndex_ < 0) return;
    dtCrowdAgent* agent = world_->crowd()->getEditableAgent(crowdIndex_);
    if (!agent || !agent->active || agent->state == DT_CROWDAGENT_STATE_INVALID) return;
    // The crowd steers, moves and pushes apart only the agents in its walking state; one in any
    // other state stays where it stands, yet is still entered in the crowd's neighbour grid each
    // step, so the walkers see it and steer around it as before. The park's mesh has no off-mesh
    // links, so nothing else puts an agent in that state or takes it out.
    agent->state = still ? DT_CROWDAGENT_STATE_OFFMESH : DT_CROWDAGENT_STATE_WALKING;
    if (still) dtVcopy(agent->npos, glm::value_ptr(holdPosition_));
}

void CrowdPathAgent::StartRelief() {
    if (CrowdWatch* watch = world_->watch_.get()) watch->CountRelief();
    stuckTimer_ = 0.0f;
    stuckCheckPosition_ = position_;
    reliefTimer_ = world_->settings().reliefTime;
    ApplyParameters();
    // A fresh path too: a corridor bent around a crowd that has since moved can hold it back.
    if (world_->crowd()->requestMoveTarget(crowdIndex_, targetRef_, glm::value_ptr(targetPoint_))) {
        requested_ = true;
        SetPathStatus(PathStatus::Pending);
    }
}

void CrowdPathAgent::ApplyParameters() {
    if (crowdIndex_ < 0) return;
    dtCrowdAgentParams params{};
    FillParameters(params);
    world_->crowd()->updateAgentParameters(crowdIndex_, &params);
}

void CrowdPathAgent::WalkingParameters(const PathAgentSettings& s, float maxSpeed, dtCrowdAgentParams& params) {
    params.radius = s.radius;
    params.height = s.height;
    params.maxAcceleration = s.maxAcceleration;
    params.maxSpeed = maxSpeed;
    params.collisionQueryRange = s.radius * kNeighbourRangeRadii;
    params.pathOptimizationRange = s.radius * 30.0f;
    params.separationWeight = s.separationWeight;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (s.avoidance) params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    params.obstacleAvoidanceType = 0;
    params.queryFilterType = 0;
    params.userData = nullptr;
}

void CrowdPathAgent::FillParameters(dtCrowdAgentParams& params) const {
    WalkingParameters(settings(), canMove() ? maxSpeed() : 0.0f, params);
    // Relieved agents ignore the others for a moment; agents held on their spot (in a line,
    // at a stand) have nowhere to steer: the walkers steer around them.
    if (reliefTimer_ > 0.0f || holding_) {
        params.collisionQueryRange = kNoNeighboursRange;
        params.updateFlags &= static_cast<unsigned char>(~(DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION));
    }
}

void CrowdPathAgent::Watch(CrowdWatch& watch, float dt) {
    CrowdWatch::Sample sample;
    sample.position = position_;
    sample.velocity = velocity_;
    sample.end = targetPoint_;
    sample.maxSpeed = canMove() ? maxSpeed() : 0.0f;
    sample.radius = settings().radius;
    sample.onGround = onMesh();
    sample.walking = onMesh() && !holding_ && hasDestination() && !reachedDestination() && !walkFailed();
    sample.failed = walkFailed();
    watch.Observe(sample, watchMark_, dt);
}

bool CrowdPathAgent::IsNear(glm::vec3 point) const {
    // The crowd slows agents down as they close in and never quite lands them on the point.
    const float arrival = std::max(endReachedDistance(), kMinArrivalDistance);
    return HorizontalDistanceSquared(position_, point) <= arrival * arrival &&
           std::abs(position_.y - point.y) <= settings().height * 0.5f;
}

void CrowdPathAgent::FailPath(const char* reason) {
    requested_ = false;
    SetPathStatus(PathStatus::Failed);
    if (!failureLogged_ || failureLoggedFor_ != destination()) {
        failureLogged_ = true;
        failureLoggedFor_ = destination();
        Log::Warning(std::string("Path failed: ") + reason + " " + PointText(destination()));
    }
    // It stands where it is rather than walk on to an old target.
    if (onMesh()) {
        world_->crowd()->resetMoveTarget(crowdIndex_);
        if (!holding_) HoldHere();
    }
}

}  // namespace engine
