/*
 * Holds a Detour navigation mesh with one crowd that walks agents over it, and answers
 * nearest-point and path queries on the same mesh. Build makes mesh, query and crowd in that
 * order, as the later two point into the mesh; until it succeeds, Update does nothing and queries
 * come back empty. Callers own the agents while the world keeps raw pointers in agents_, where a
 * departed agent's slot is nulled first and closed up later. Update steps the crowd, then lets the
 * agents react, and hooks run there may change the agent list.
 */
#include "engine/nav/NavMeshWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "DetourCrowd.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshBuilder.h"

namespace engine {

namespace {
// Path search budget of the query used for placement and FindPath.
constexpr int kQueryMaxNodes = 2048;
// Bounds both the polygons searched and the corners returned by FindPath, whose buffers of this
// size sit on the stack.
constexpr int kMaxPathPolys = 256;
}  // namespace

void NavMeshWorld::NavMeshDeleter::operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
void NavMeshWorld::QueryDeleter::operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
void NavMeshWorld::CrowdDeleter::operator()(dtCrowd* p) const { dtFreeCrowd(p); }

NavMeshWorld::NavMeshWorld() : NavMeshWorld(NavMeshSettings{}) {}

NavMeshWorld::NavMeshWorld(const NavMeshSettings& settings) : settings_(settings) {
    filter_.setIncludeFlags(NavMeshBuilder::kWalkableFlag);
    filter_.setExcludeFlags(0);
}

// Agents belong to their creators and may outlive the world, so each leaves the crowd while it
// still exists and then loses its pointer back here.
NavMeshWorld::~NavMeshWorld() {
    for (CrowdPathAgent* agent : agents_) {
        if (!agent) continue;
        agent->Detach();
        agent->world_ = nullptr;
    }
}

// The old mesh is dropped before the new one is tried, so a failure leaves none. The agents stay
// registered but detached, and the next successful Build takes them in again.
bool NavMeshWorld::Build(const NavMeshSource& source) {
    // Agents leave the old crowd before it goes.
    for (CrowdPathAgent* agent : agents_) {
        if (agent) agent->Detach();
    }
    crowd_.reset();
    query_.reset();
    navMesh_.reset();
    polygonCount_ = 0;

    NavMeshBuilder::Result built = NavMeshBuilder::Build(source, settings_);
    if (!built.error.empty()) {
        Log::Error("Nav mesh build failed: " + built.error);
        return false;
    }

    // Mesh, query and crowd stay in locals until all three work. An early return destroys them in
    // reverse order, so the mesh outlives what points into it.
    std::unique_ptr<dtNavMesh, NavMeshDeleter> navMesh(dtAllocNavMesh());
    const int size = built.data.size();
    if (!navMesh || dtStatusFailed(navMesh->init(built.data.data(), size, DT_TILE_FREE_DATA))) {
        Log::Error("Nav mesh build failed: detour mesh");
        return false;
    }
    // Before this point an early return lets built.data free the buffer; keeping ownership any
    // longer would free it twice.
    built.data.Release();  // the mesh frees it now

    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(navMesh.get(), kQueryMaxNodes))) {
        Log::Error("Nav mesh build failed: query");
        return false;
    }

    std::unique_ptr<dtCrowd, CrowdDeleter> crowd(dtAllocCrowd());
    if (!crowd || !crowd->init(std::max(1, settings_.maxAgents), settings_.maxAgentRadius, navMesh.get())) {
        Log::Error("Nav mesh build failed: crowd");
        return false;
    }
    ConfigureCrowd(*crowd, settings_);

    navMesh_ = std::move(navMesh);
    query_ = std::move(query);
    crowd_ = std::move(crowd);
    polygonCount_ = built.polygonCount;
    Log::Info("Nav mesh built: " + std::to_string(polygonCount_) + " polygons");

    for (CrowdPathAgent* agent : agents_) {
        if (agent) agent->Rejoin();
    }
    return true;
}

void NavMeshWorld::ConfigureCrowd(dtCrowd& crowd, const NavMeshSettings& settings) {
    crowd.getEditableFilter(0)->setIncludeFlags(NavMeshBuilder::kWalkableFlag);
    crowd.getEditableFilter(0)->setExcludeFlags(0);
    // Detour's other weights stay; the sampling is what costs (see NavMeshSettings).
    dtObstacleAvoidanceParams params = *crowd.getObstacleAvoidanceParams(0);
    params.velBias = std::clamp(settings.avoidanceVelocityBias, 0.0f, 1.0f);
    // Clamped before narrowing to a byte: a setting of 300 becomes 32, where the bare cast would
    // wrap it to 44.
    params.adaptiveDivs = static_cast<unsigned char>(std::clamp(settings.avoidanceDivisions, 1, 32));
    params.adaptiveRings = static_cast<unsigned char>(std::clamp(settings.avoidanceRings, 1, 4));
    params.adaptiveDepth = static_cast<unsigned char>(std::clamp(settings.avoidanceDepth, 1, 10));
    crowd.setObstacleAvoidanceParams(0, &params);
}

std::unique_ptr<PathAgent> NavMeshWorld::CreateAgent(glm::vec3 position, const PathAgentSettings& settings) {
    return CreateCrowdAgent(position, settings);
}

std::unique_ptr<CrowdPathAgent> NavMeshWorld::CreateCrowdAgent(glm::vec3 position,
                                                               const PathAgentSettings& settings) {
    auto agent = std::make_unique<CrowdPathAgent>(CrowdPathAgent::Key{}, this, position, settings);
    // Only a raw pointer is kept; the caller gets the sole ownership.
    agents_.push_back(agent.get());
    agent->Attach();
    return agent;
}

void NavMeshWorld::Update(float dt) {
    if (dt <= 0.0f || !crowd_) return;
    // A maxTimeStep of zero or less means one step for the whole frame. With 0.05, a frame of 0.12
    // s gives ceil(2.4) = 3 steps of 0.04 s.
    const float maxStep = settings_.maxTimeStep > 0.0f ? settings_.maxTimeStep : dt;
    // The small allowance keeps a frame of exactly n steps from becoming n + 1 through rounding.
    const int steps = std::max(1, static_cast<int>(std::ceil(dt / maxStep - 1e-4f)));
    const float step = dt / static_cast<float>(steps);
    for (int s = 0; s < steps; ++s) {
        CloseHoles();
        crowd_->update(step, nullptr);
        // Agents made by an arrival hook during this pass are looked after from the next step.
        const size_t count = agents_.size();
        // Goes by index because a hook that creates an agent can reallocate agents_. Slots must
        // only be nulled during this loop, as erasing would shift agents and leave count too
        // large.
        for (size_t i = 0; i < count; ++i) {
            if (CrowdPathAgent* agent = agents_[i]) agent->AfterCrowdStep(step);
        }
    }
    CloseHoles();
    if (watch_) {
        watch_->Frame(dt);
        for (CrowdPathAgent* agent : agents_) {
            if (agent) agent->Watch(*watch_, dt);
        }
        watch_->EndFrame();
    }
}

void NavMeshWorld::SetWatching(bool watching) {
    if (!watching) {
        watch_.reset();
    } else {
        watch_ = std::make_unique<CrowdWatch>();
    }
}

std::optional<glm::vec3> NavMeshWorld::FindNearestPoint(glm::vec3 point) const {
    dtPolyRef ref = 0;
    glm::vec3 nearest;
    // Fails without a mesh as well as when nothing walkable lies within the search box.
    if (!FindNearestPoly(point, &ref, &nearest)) return std::nullopt;
    return nearest;
}

std::vector<glm::vec3> NavMeshWorld::FindPath(glm::vec3 from, glm::vec3 to) const {
    std::vector<glm::vec3> corners;
    dtPolyRef startRef = 0;
    dtPolyRef endRef = 0;
    glm::vec3 start;
    glm::vec3 end;
    if (!FindNearestPoly(from, &startRef, &start) || !FindNearestPoly(to, &endRef, &end)) return corners;

    dtPolyRef polys[kMaxPathPolys];
    int polyCount = 0;
    if (dtStatusFailed(query_->findPath(startRef, endRef, glm::value_ptr(start), glm::value_ptr(end), &filter_,
                                        polys, &polyCount, kMaxPathPolys)) ||
        polyCount == 0)
        return corners;

    // A cut-off path ends at the point of its last polygon nearest to the goal.
    if (polys[polyCount - 1] != endRef) {
        // Overwrites end in place, so the straight path below aims at a point its last polygon
        // contains.
        query_->closestPointOnPoly(polys[polyCount - 1], glm::value_ptr(end), glm::value_ptr(end), nullptr);
    }
    float straight[kMaxPathPolys * 3];
    int straightCount = 0;
    if (dtStatusFailed(query_->findStraightPath(glm::value_ptr(start), glm::value_ptr(end), polys, polyCount,
                                                straight, nullptr, nullptr, &straightCount, kMaxPathPolys)))
        return corners;
    corners.reserve(static_cast<size_t>(straightCount));
    for (int i = 0; i < straightCount; ++i) {
        corners.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
    }
    return corners;
}

int NavMeshWorld::agentCount() const {
    return static_cast<int>(
        std::count_if(agents_.begin(), agents_.end(), [](const CrowdPathAgent* a) { return a != nullptr; }));
}

bool NavMeshWorld::FindNearestPoly(glm::vec3 point, dtPolyRef* ref, glm::vec3* nearest) const {
    if (!query_) return false;
    *ref = 0;
    const dtStatus status = query_->findNearestPoly(glm::value_ptr(point), glm::value_ptr(settings_.queryHalfExtents),
                                                    &filter_, ref, glm::value_ptr(*nearest));
    // Detour reports success even when the box holds no polygon, leaving the reference 0, so both
    // are checked. `nearest` is meaningful only on true.
    return !dtStatusFailed(status) && *ref != 0;
}

void NavMeshWorld::Unregister(CrowdPathAgent* agent) {
    auto it = std::find(agents_.begin(), agents_.end(), agent);
    if (it != agents_.end()) {
        *it = nullptr;
        hasHoles_ = true;
    }
}

void NavMeshWorld::CloseHoles() {
    if (!hasHoles_) return;
    // Erasing keeps the remaining agents in creation order, which is their update order.
    std::erase(agents_, nullptr);
    hasHoles_ = false;
}

}  // namespace engine
