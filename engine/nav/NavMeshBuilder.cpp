/*
 * Turns ground triangles and box obstacles into one block of Detour navigation data. Recast
 * voxelises the ground, filters it, cuts out the obstacles and the agent's margin, then traces
 * what is left into polygons. Each stage reads the output of the one before, so their order is
 * fixed. A stage that fails ends the build with a result naming that step, and the owning pointers
 * free the intermediates on the way out. The finished block belongs to a move-only holder until
 * Release hands it over.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "DetourAlloc.h"
#include "DetourNavMesh.h"
#include "DetourNavMeshBuilder.h"
#include "Recast.h"

namespace engine {

NavMeshData::~NavMeshData() {
    // The block was allocated by Detour, so it goes back through dtFree, not delete or free.
    if (data_) dtFree(data_);
}

NavMeshData::NavMeshData(NavMeshData&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

NavMeshData& NavMeshData::operator=(NavMeshData&& other) noexcept {
    // Without this test a self-move would free the block and then keep pointing at it.
    if (this != &other) {
        if (data_) dtFree(data_);
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

// The caller owns the block from here on and the destructor finds nothing to free. The size is
// zeroed too, so read it first.
unsigned char* NavMeshData::Release() {
    size_ = 0;
    return std::exchange(data_, nullptr);
}

namespace {

// Recast objects must go back through their matching rcFree function, hence one deleter per type.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

NavMeshBuilder::Result Fail(std::string step) {
    NavMeshBuilder::Result result;
    result.error = std::move(step);
    return result;
}

// The footprint of an obstacle as a quad (x, y, z per corner); Recast's point-in-polygon test
// does not care about the winding.
std::vector<float> Footprint(const NavObstacle& box) {
    // With yaw 90 (c = 0, s = 1) and half extents 2 in x and 1 in z, corner (-2, -1) lands at (-1,
    // +2) from the centre: the long side now runs along z.
    const float radians = box.yawDegrees * 3.14159265358979f / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const float hx = box.halfExtents.x;
    const float hz = box.halfExtents.z;
    const float corners[4][2] = {{-hx, -hz}, {-hx, hz}, {hx, hz}, {hx, -hz}};
    std::vector<float> verts;
    verts.reserve(12);
    for (const auto& corner : corners) {
        // The rotation glm::rotate(yaw, {0, 1, 0}) applies to the local corner.
        verts.push_back(box.center.x + corner[0] * c + corner[1] * s);
        verts.push_back(box.center.y);
        verts.push_back(box.center.z - corner[0] * s + corner[1] * c);
    }
    return verts;
}

}  // namespace

NavMeshBuilder::Result NavMeshBuilder::Build(const NavMeshSource& source, const NavMeshSettings& s) {
    if (source.empty()) return Fail("no walkable ground");
    if (s.cellSize <= 0.0f || s.cellHeight <= 0.0f) return Fail("cell size must be positive");

    // False turns off Recast's own logging and timers, so the step name in the result is what
    // tells a failure apart.
    rcContext ctx(false);

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so the agent in cells is no smaller and
    // climbs no higher than its settings. With 0.2 cells, a radius of 0.5 becomes 3 cells and a
    // climb of 0.5 becomes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cfg.cs);
    cfg.maxSimplificationError = s.edgeMaxError;
    // The setting is the side of a square in cells, while Recast wants an area: 8 gives 64 cells.
    cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
    cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.0f : cfg.cs * s.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;

    const std::vector<float>& verts = source.vertices();
    const std::vector<int>& tris = source.triangles();
    const int vertCount = static_cast<int>(verts.size() / 3);
    const int triCount = source.triangleCount();
    rcCalcBounds(verts.data(), vertCount, cfg.bmin, cfg.bmax);
    // Room above the highest ground for the agents' headroom.
    cfg.bmax[1] += s.agentHeight + cfg.ch;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Grid sizes are rounded to whole cells, so ground narrower than half a cell in x or z ends
    // here.
    if (cfg.width <= 0 || cfg.height <= 0) return Fail("ground has no area");

    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return Fail("heightfield");

    // Triangles start unwalkable and only those within the slope limit are marked. Steep ones are
    // still rasterised, so they go on blocking the way.
    std::vector<unsigned char> areas(static_cast<size_t>(triCount), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), vertCount, tris.data(), triCount,
                            areas.data());
    if (!rcRasterizeTriangles(&ctx, verts.data(), vertCount, tris.data(), areas.data(), triCount, *solid,
                              cfg.walkableClimb))
        return Fail("rasterize");

    // This pass can make low steps walkable, while the next two only take walkability away, so
    // they also check what it added.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return Fail("compact heightfield");
    solid.reset();

    // Obstacles clear the ground under them rather than adding geometry: geometry would leave
    // walkable islands on their tops and inside tall buildings.
    for (const NavObstacle& box : source.obstacles()) {
        const std::vector<float> footprint = Footprint(box);
        // Reaches one climb below the box, so ground slightly under it is cleared too: centre 1,
        // half height 1 and climb 0.4 clear from -0.4 to 2.
        const float bottom = box.center.y - box.halfExtents.y - s.agentMaxClimb;
        const float top = box.center.y + box.halfExtents.y;
        rcMarkConvexPolyArea(&ctx, footprint.data(), 4, bottom, top, RC_NULL_AREA, *chf);
    }

    // Runs after the obstacles are cut out, so the agent's radius is kept clear around them as
    // well as along walls.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return Fail("erode");
    // The region step grows its regions from this distance field and needs it built first.
    if (!rcBuildDistanceField(&ctx, *chf)) return Fail("distance field");
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return Fail("regions");

    std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return Fail("contours");

    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> mesh(rcAllocPolyMesh());
    if (!mesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *mesh)) return Fail("polygons");
    if (mesh->npolys == 0) return Fail("no walkable area left");
    // Detour indexes vertices with 16 bits and would refuse this mesh later; failing here gives a
    // clearer reason.
    if (mesh->nverts >= 0xffff) return Fail("too many vertices");

    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *mesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
        return Fail("detail mesh");
    // The detail mesh was the last reader of the compact heightfield.
    chf.reset();
    contours.reset();

    for (int i = 0; i < mesh->npolys; ++i) {
        // Detour uses the area as an index into the query filter's cost table, so plain ground
        // becomes 0. Flags start at zero, and a filter passes no polygon without a matching flag.
        if (mesh->areas[i] == RC_WALKABLE_AREA) mesh->areas[i] = 0;
        mesh->flags[i] = kWalkableFlag;
    }

    dtNavMeshCreateParams params{};
    params.verts = mesh->verts;
    params.vertCount = mesh->nverts;
    params.polys = mesh->polys;
    params.polyAreas = mesh->areas;
    params.polyFlags = mesh->flags;
    params.polyCount = mesh->npolys;
    params.nvp = mesh->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // These three are in world units, unlike the cell counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, mesh->bmin);
    rcVcopy(params.bmax, mesh->bmax);
    // Mesh vertices are stored as cell steps from bmin, so these must be the sizes the mesh was
    // built with.
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    // Detour copies the arrays into a new block, so the meshes may be freed on return.
    if (!dtCreateNavMeshData(&params, &data, &size)) return Fail("detour data");

    Result result;
    result.data = NavMeshData(data, size);
    result.polygonCount = mesh->npolys;
    return result;
}

}  // namespace engine
