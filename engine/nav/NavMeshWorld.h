#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "DetourNavMesh.h"
#include "DetourNavMeshQuery.h"
#include "engine/nav/CrowdPathAgent.h"
#include "engine/nav/CrowdWatch.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavWorld.h"

class dtCrowd;

namespace engine {

// The park's walkable ground as a Detour navigation mesh, with a crowd that steers every agent
// on it. Built when the park scene loads; Update steps the crowd with the frame's game time.
class NavMeshWorld final : public NavWorld {
public:
    NavMeshWorld();
    explicit NavMeshWorld(const NavMeshSettings& settings);
    ~NavMeshWorld() override;
    NavMeshWorld(const NavMeshWorld&) = delete;
    NavMeshWorld& operator=(const NavMeshWorld&) = delete;

    // Builds the mesh (replacing an earlier one) and a fresh crowd. Agents made before are put
    // on the new mesh where they stand and ask again for their paths. On failure: an error
    // line "Nav mesh build failed: <step>", no mesh, false.
    bool Build(const NavMeshSource& source);
    bool hasMesh() const { return navMesh_ != nullptr; }
    int polygonCount() const { return polygonCount_; }

    std::unique_ptr<PathAgent> CreateAgent(glm::vec3 position, const PathAgentSettings& settings = {}) override;
    std::unique_ptr<CrowdPathAgent> CreateCrowdAgent(glm::vec3 position, const PathAgentSettings& settings = {});

    // Steps the crowd in equal steps of at most maxTimeStep, then, after each step and in the
    // order the agents were made: holds arrived agents on their spots, relieves stuck ones and
    // runs arrival hooks.
    void Update(float dt) override;

    // The walkable point nearest to `point`, searched within queryHalfExtents.
    std::optional<glm::vec3> FindNearestPoint(glm::vec3 point) const;
    // The corners of the shortest walkable path (first = start on the mesh, last = its end);
    // empty when either end is off the mesh. The path ends short when `to` cannot be reached.
    std::vector<glm::vec3> FindPath(glm::vec3 from, glm::vec3 to) const;

    const NavMeshSettings& settings() const { return settings_; }
    int agentCount() const;

    // Watching how the crowd walks (see CrowdWatch) from the next frame on, or no longer;
    // starting again starts from nothing. Costs a little each frame while on.
    void SetWatching(bool watching);
    // The figures so far, or null when not watching.
    const CrowdWatch* watch() const { return watch_.get(); }

    // The built mesh, or null (for measuring Detour on its own beside the world).
    const dtNavMesh* navMesh() const { return navMesh_.get(); }
    // Sets up a crowd made on this world's mesh the way the world's own crowd is: its query
    // filter and its avoidance parameters.
    static void ConfigureCrowd(dtCrowd& crowd, const NavMeshSettings& settings);

private:
    friend class CrowdPathAgent;

    struct NavMeshDeleter {
        void operator()(dtNavMesh* p) const;
    };
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* p) const;
    };
    struct CrowdDeleter {
        void operator()(dtCrowd* p) const;
    };

    bool FindNearestPoly(glm::vec3 point, dtPolyRef* ref, glm::vec3* nearest) const;
    void Unregister(CrowdPathAgent* agent);
    void CloseHoles();

    dtCrowd* crowd() const { return crowd_.get(); }
    dtNavMeshQuery* query() const { return query_.get(); }
    const dtQueryFilter& filter() const { return filter_; }

    NavMeshSettings settings_;
    std::unique_ptr<dtNavMesh, NavMeshDeleter> navMesh_;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd_;
    dtQueryFilter filter_;
    int polygonCount_ = 0;
    // Registration order is update order; destroyed agents leave a null until the next step.
    std::vector<CrowdPathAgent*> agents_;
    bool hasHoles_ = false;
    std::unique_ptr<CrowdWatch> watch_;
};

}  // namespace engine
