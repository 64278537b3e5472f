/*
 * Builds a navigation mesh from the scene's standing colliders and answers nearest-point and path
 * queries on it. A bake turns the colliders into blocks, fills a height grid with them, lets
 * Recast trace the walkable tops into polygons, and packs those for Detour to search. Baking is
 * lazy: a scene load only marks the mesh stale, and the next query bakes before it searches. A
 * failed bake leaves no mesh, and queries then report that nothing was found.
 */
#include "engine/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Limits both the polygons and the corner points of one path. A route through more polygons is cut
// at the last one that fits, and FindPath reports it as partial.
constexpr int kMaxPathPolys = 256;
// About a million columns, a square of 1024 by 1024 cells; GridFor coarsens the cells until the
// scene fits.
constexpr float kMaxCells = 1024.0f * 1024.0f;
constexpr unsigned short kWalkFlag = 1;

// One upright block of solid ground: where a collider stands in the scene.
struct Block {
    // Axis-aligned bounds around the turned block, so they can be wider than its real footprint.
    glm::vec3 min{0.0f}, max{0.0f};  // world bounds
    glm::vec3 centre{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 halfExtents{0.0f};  // along the collider's own axes
};

// A collider the ground is made of: solid, standing still, not part of someone walking on it.
bool IsGround(const Collider& c) {
    if (!c.isActiveAndEnabled() || c.isTrigger || c.attachedRigidbody()) return false;
    // Searching the parents also catches colliders on an agent's child objects; otherwise a walker
    // would be baked into the ground it walks on.
    return c.gameObject().GetComponentInParent<NavMeshAgent>() == nullptr;
}

// Every shape is treated as a box. A sphere becomes a cube around it, and a capsule a box
// stretched along its own axis: radius 0.5, height 2 and direction 1 give half extents of (0.5, 1,
// 0.5).
Block BlockOf(const Collider& c) {
    const Transform& t = c.transform();
    const Collider::Shape shape = c.WorldShape(t.lossyScale());
    Block b;
    b.centre = t.TransformPoint(c.center);
    b.rotation = t.rotation();
    switch (shape.kind) {
        case Collider::Shape::Kind::Box:
            b.halfExtents = shape.halfExtents;
            break;
        case Collider::Shape::Kind::Sphere:
            b.halfExtents = glm::vec3(shape.radius);
            break;
        case Collider::Shape::Kind::Capsule: {
            b.halfExtents = glm::vec3(shape.radius);
            b.halfExtents[shape.direction] = shape.height * 0.5f;
            break;
        }
    }
    // The bounds start inside out, so the first corner sets both of them.
    b.min = glm::vec3(INFINITY);
    b.max = glm::vec3(-INFINITY);
    // The three low bits of `i` choose the sign on each axis, which yields all eight corners: i =
    // 5 is (+x, -y, +z).
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner((i & 1) ? b.halfExtents.x : -b.halfExtents.x,
                               (i & 2) ? b.halfExtents.y : -b.halfExtents.y,
                               (i & 4) ? b.halfExtents.z : -b.halfExtents.z);
        const glm::vec3 p = b.centre + b.rotation * corner;
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

// Whether the column through (x, z) passes through the block's footprint.
bool Covers(const Block& b, float x, float z) {
    // Taking y from the centre leaves only the horizontal distance, which is then turned back into
    // the block's own axes.
    const glm::vec3 local = glm::inverse(b.rotation) * (glm::vec3(x, b.centre.y, z) - b.centre);
    // A block turned only about the vertical keeps its footprint; any other tilt is taken by
    // its upright bounds, which the bounds test below already is.
    const bool upright = std::abs(std::abs((b.rotation * glm::vec3(0, 1, 0)).y) - 1) < 1e-4f;
    // FillColumns only asks about columns inside the world bounds, so a tilted block fills all of
    // them. The outer abs above lets a block turned upside down count as upright.
    if (!upright) return true;
    return std::abs(local.x) <= b.halfExtents.x && std::abs(local.z) <= b.halfExtents.z;
}

// Owns Recast's working objects for one bake, so every early return in Bake frees them. The
// context is made with logging and timers off.
struct RecastBuild {
    rcContext ctx{false};
    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* chf = rcAllocCompactHeightfield();
    rcContourSet* contours = rcAllocContourSet();
    rcPolyMesh* mesh = rcAllocPolyMesh();
    rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
    ~RecastBuild() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(contours);
        rcFreePolyMesh(mesh);
        rcFreePolyMeshDetail(detail);
    }
};

// glm keeps x, y and z in a row, so the address of x serves as the three-float array that Recast
// and Detour take.
const float* F(const glm::vec3& v) { return &v.x; }

}  // namespace

struct NavMesh::Detour {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    int polygons = 0;
    // The query goes first because it refers to the mesh. Both calls accept null, so a half-built
    // Detour can be dropped too.
    ~Detour() {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
};

NavMesh::NavMesh(World& world) : world_(world) {
    // The handler keeps `this`, so the mesh must live for as long as scenes can load; Of arranges
    // that by handing it to the world as a system.
    world_.onSceneLoaded.push_back([this](const std::string&) { stale_ = true; });
}

NavMesh::~NavMesh() = default;

NavMesh& NavMesh::Of(World& world) {
    if (auto* n = world.GetSystem<NavMesh>()) return *n;
    return world.AddSystem<NavMesh>(world);
}

bool NavMesh::baked() const { return detour_ != nullptr; }
int NavMesh::polygonCount() const { return detour_ ? detour_->polygons : 0; }

void NavMesh::EnsureBaked() {
    if (stale_) Bake();
}

namespace {

// The solid ground of the scene, one block per collider; a collider at no finite place is
// named and left out.
std::vector<Block> GatherGround(World& world) {
    std::vector<Block> blocks;
    for (const Collider* c : world.FindObjectsOfType<Collider>()) {
        if (!IsGround(*c)) continue;
        Block b = BlockOf(*c);
        // One infinity or NaN among the six makes the sum non-finite, so a single test covers them
        // all. Such a block would spoil the bounds shared by the whole grid.
        if (!std::isfinite(b.min.x + b.min.y + b.min.z + b.max.x + b.max.y + b.max.z)) {
            LogWarning("navigation: '" + c->gameObject().name +
                       "' is not at a finite place or size; it is left out of the ground");
            continue;
        }
        blocks.push_back(b);
    }
    return blocks;
}

// The grid the ground is cut into: the walker's settings in cells, over the blocks' bounds.
rcConfig GridFor(const std::vector<Block>& blocks, const NavMesh::Settings& settings) {
    // Needs at least one block; Bake returns before this call when there are none.
    glm::vec3 bmin = blocks[0].min, bmax = blocks[0].max;
    for (const Block& b : blocks) {
        bmin = glm::min(bmin, b.min);
        bmax = glm::max(bmax, b.max);
    }
    bmax.y += settings.agentHeight;  // room above the highest ground

    rcConfig cfg{};
    cfg.cs = settings.cellSize;
    cfg.ch = settings.cellHeight;
    cfg.walkableSlopeAngle = settings.agentMaxSlope;
    // Height and radius round up and climb rounds down, so rounding does not admit a gap too tight
    // or a step too high for the walker. With cells 0.2 high, a height of 1.7 takes 9 cells and a
    // climb of 0.5 allows 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
    // Twelve world units expressed in cells: 48 at a cell size of 0.25.
    cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Areas are counted in cells: an isolated region under 64 is dropped, and one under 400 is
    // merged into a neighbour where possible. Coarser cells make the same counts cover more
    // ground.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    // The two detail settings are distances in world units, unlike the cell counts above.
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    rcVcopy(cfg.bmin, F(bmin));
    rcVcopy(cfg.bmax, F(bmax));
    // A yard of two hundred metres fits the fine cells; anything larger is baked coarser
    // rather than taking the memory of a city.
    while ((bmax.x - bmin.x) / cfg.cs * ((bmax.z - bmin.z) / cfg.cs) > kMaxCells) cfg.cs *= 2;
    // Whatever was derived from the cell size must follow it; height and climb depend on `ch`,
    // which stays. A scene of 3000 by 3000 at 0.25 would need 144 million columns, and four
    // doublings, to 4, bring that to 562,500.
    if (cfg.cs != settings.cellSize) {
        LogWarning("navigation: the scene is too wide for cells of " +
                   std::to_string(settings.cellSize) + "; baked with cells of " +
                   std::to_string(cfg.cs));
        cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
        cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
        cfg.detailSampleDist = cfg.cs * 6;
    }
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

// Each block fills the columns of its footprint from its bottom to its top; its top is
// ground to stand on.
void FillColumns(RecastBuild& r, const rcConfig& cfg, const std::vector<Block>& blocks) {
    const float* bmin = cfg.bmin;
    for (const Block& b : blocks) {
        // The block's bounds become a range of columns held to the grid. A far side lying on the
        // grid's edge can give an index of `width`, one past the last column.
        const int x0 = std::max(0, static_cast<int>(std::floor((b.min.x - bmin[0]) / cfg.cs)));
        const int x1 =
            std::min(cfg.width - 1, static_cast<int>(std::floor((b.max.x - bmin[0]) / cfg.cs)));
        const int z0 = std::max(0, static_cast<int>(std::floor((b.min.z - bmin[2]) / cfg.cs)));
        const int z1 =
            std::min(cfg.height - 1, static_cast<int>(std::floor((b.max.z - bmin[2]) / cfg.cs)));
        // Heights count in steps of `ch` above the lowest ground, with the bottom rounded down and
        // the top up: 0.3 to 0.9 with steps of 0.2 gives 1 to 5.
        const auto smin =
            static_cast<unsigned short>(std::max(0.0f, std::floor((b.min.y - bmin[1]) / cfg.ch)));
        // The top is at least one step above the bottom, so a flat collider still makes a span,
        // and it stops at the greatest height a Recast span can hold.
        const auto smax = static_cast<unsigned short>(
            std::clamp(std::ceil((b.max.y - bmin[1]) / cfg.ch), static_cast<float>(smin + 1),
                       static_cast<float>(RC_SPAN_MAX_HEIGHT)));
        // A column is filled when its centre lies in the footprint; the bounds alone would fatten
        // a block turned about the vertical.
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x)
                if (Covers(b, bmin[0] + (x + 0.5f) * cfg.cs, bmin[2] + (z + 0.5f) * cfg.cs))
                    rcAddSpan(&r.ctx, *r.solid, x, z, smin, smax, RC_WALKABLE_AREA,
                              cfg.walkableClimb);
    }
}

// From the filled columns to the polygons a walker can stand on; false when they cannot be
// traced.
bool TraceWalkable(RecastBuild& r, const rcConfig& cfg) {
    // The filters change marks in the solid field, so they must run before the compact field is
    // built from it. The low-obstacle filter comes first because, run later, it could make spans
    // walkable again that the ledge filter had ruled out.
    rcFilterLowHangingWalkableObstacles(&r.ctx, cfg.walkableClimb, *r.solid);
    rcFilterLedgeSpans(&r.ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid);
    rcFilterWalkableLowHeightSpans(&r.ctx, cfg.walkableHeight, *r.solid);
    // Each stage reads what the one before it made, and the chain stops at the first failure.
    // Eroding by the walker's radius pulls the edges in, so a search can treat the walker as a
    // point. The distance field has to exist before regions are grown from it.
    return rcBuildCompactHeightfield(&r.ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid,
                                     *r.chf) &&
           rcErodeWalkableArea(&r.ctx, cfg.walkableRadius, *r.chf) &&
           rcBuildDistanceField(&r.ctx, *r.chf) &&
           rcBuildRegions(&r.ctx, *r.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea) &&
           rcBuildContours(&r.ctx, *r.chf, cfg.maxSimplificationError, cfg.maxEdgeLen,
                           *r.contours) &&
           rcBuildPolyMesh(&r.ctx, *r.contours, cfg.maxVertsPerPoly, *r.mesh) &&
           rcBuildPolyMeshDetail(&r.ctx, *r.mesh, *r.chf, cfg.detailSampleDist,
                                 cfg.detailSampleMaxError, *r.detail);
}

// The traced polygons as the data a search runs over; false when they cannot be stored.
bool PackForSearch(const RecastBuild& r, const rcConfig& cfg, const NavMesh::Settings& settings,
                   unsigned char*& data, int& dataSize) {
    dtNavMeshCreateParams params{};
    params.verts = r.mesh->verts;
    params.vertCount = r.mesh->nverts;
    params.polys = r.mesh->polys;
    params.polyAreas = r.mesh->areas;
    params.polyFlags = r.mesh->flags;
    params.polyCount = r.mesh->npolys;
    params.nvp = r.mesh->nvp;
    params.detailMeshes = r.detail->meshes;
    params.detailVerts = r.detail->verts;
    params.detailVertsCount = r.detail->nverts;
    params.detailTris = r.detail->tris;
    params.detailTriCount = r.detail->ntris;
    // These come from the settings rather than from the rounded cell counts in `cfg`, because
    // Detour expects world units here.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    // The mesh stores its vertices as grid steps, so Detour needs the origin and both cell sizes
    // to turn them back into world positions.
    rcVcopy(params.bmin, r.mesh->bmin);
    rcVcopy(params.bmax, r.mesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // The tree lets a nearest-polygon lookup pass over whole groups of polygons instead of testing
    // each one.
    params.buildBvTree = true;
    // Detour allocates `data` on success, and the caller owns it until a dtNavMesh takes it over.
    return dtCreateNavMeshData(&params, &data, &dataSize);
}

}  // namespace

bool NavMesh::Bake() {
    // Cleared before anything can fail, so a scene without ground costs one attempt and one
    // warning rather than one per query.
    stale_ = false;
    // The old mesh goes first, so a failed bake cannot leave paths over ground that has since
    // changed. The new one is stored only after every step has worked.
    detour_.reset();
    const std::vector<Block> blocks = GatherGround(world_);
    if (blocks.empty()) {
        LogWarning("navigation: the scene has no solid ground to walk on");
        return false;
    }
    const rcConfig cfg = GridFor(blocks, settings);
    RecastBuild r;
    if (!rcCreateHeightfield(&r.ctx, *r.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                             cfg.ch)) {
        LogWarning("navigation: the scene is too large to bake");
        return false;
    }
    FillColumns(r, cfg, blocks);
    if (!TraceWalkable(r, cfg)) {
        LogWarning("navigation: the walkable ground could not be traced");
        return false;
    }
    // Tracing can succeed and still yield nothing, for example when all the ground is narrower
    // than twice the walker's radius, so an empty mesh needs its own test.
    if (r.mesh->npolys == 0) {
        LogWarning("navigation: the scene has no ground wide enough to walk on");
        return false;
    }
    // Recast leaves the flags at zero, and the query filter passes only polygons that carry an
    // included flag; without this no search would find any ground.
    for (int i = 0; i < r.mesh->npolys; ++i) r.mesh->flags[i] = kWalkFlag;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!PackForSearch(r, cfg, settings, data, dataSize)) {
        LogWarning("navigation: the walkable ground could not be stored");
        return false;
    }
    auto d = std::make_unique<Detour>();
    d->mesh = dtAllocNavMesh();
    d->query = dtAllocNavMeshQuery();
    // The mesh owns the data once it has taken it; until then it is ours to free.
    if (!d->mesh || !d->query || dtStatusFailed(d->mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        LogWarning("navigation: the walkable ground could not be stored");
        return false;
    }
    // The query gets a pool of 2048 search nodes. A search that uses them up returns the best path
    // so far, which FindPath reports as partial.
    if (dtStatusFailed(d->query->init(d->mesh, 2048))) {
        LogWarning("navigation: the walkable ground could not be searched");
        return false;
    }
    d->filter.setIncludeFlags(kWalkFlag);
    d->polygons = r.mesh->npolys;
    detour_ = std::move(d);
    return true;
}

bool NavMesh::NearestPoint(const glm::vec3& p, glm::vec3& out) {
    EnsureBaked();
    if (!detour_) return false;
    // Half sizes of the search box: it reaches this far to either side of the point. FindPath uses
    // the same reach for both its ends.
    const glm::vec3 reach(kSearchAcross, kSearchUpDown, kSearchAcross);
    dtPolyRef ref = 0;
    glm::vec3 nearest(0.0f);
    detour_->query->findNearestPoly(F(p), F(reach), &detour_->filter, &ref, &nearest.x);
    // Finding no polygon in the box is not an error to Detour, so the zero reference is what
    // tells. `out` is then left as it was.
    if (!ref) return false;
    out = nearest;
    return true;
}

NavMesh::PathResult NavMesh::FindPath(const glm::vec3& from, const glm::vec3& to,
                                      std::vector<glm::vec3>& corners) {
    // Cleared before any return, so a result of None never carries corners from an earlier call.
    corners.clear();
    EnsureBaked();
    if (!detour_) return PathResult::None;
    const Detour& d = *detour_;
    const glm::vec3 reach(kSearchAcross, kSearchUpDown, kSearchAcross);
    dtPolyRef startRef = 0, endRef = 0;
    glm::vec3 start(0.0f), end(0.0f);
    d.query->findNearestPoly(F(from), F(reach), &d.filter, &startRef, &start.x);
    d.query->findNearestPoly(F(to), F(reach), &d.filter, &endRef, &end.x);
    if (!startRef || !endRef) return PathResult::None;

    std::array<dtPolyRef, kMaxPathPolys> polys{};
    int polyCount = 0;
    const dtStatus status = d.query->findPath(startRef, endRef, &start.x, &end.x, &d.filter,
                                              polys.data(), &polyCount, kMaxPathPolys);
    if (dtStatusFailed(status) || polyCount == 0) return PathResult::None;
    // Detour also succeeds when the goal cannot be reached, giving a path to the polygon it found
    // closest; the last polygon tells the two cases apart.
    const bool partial = polys[static_cast<size_t>(polyCount - 1)] != endRef;
    // A partial path ends at the point of its last polygon nearest the goal, since the goal itself
    // lies on a polygon the path does not reach.
    glm::vec3 target = end;
    if (partial)
        d.query->closestPointOnPoly(polys[static_cast<size_t>(polyCount - 1)], &end.x, &target.x,
                                    nullptr);

    // Three floats per corner. The chain of polygons is pulled tight into straight legs, start and
    // end included, so an unobstructed walk gives just two points.
    std::array<float, kMaxPathPolys * 3> points{};
    int pointCount = 0;
    d.query->findStraightPath(&start.x, &target.x, polys.data(), polyCount, points.data(), nullptr,
                              nullptr, &pointCount, kMaxPathPolys);
    if (pointCount == 0) return PathResult::None;
    corners.reserve(static_cast<size_t>(pointCount));
    for (int i = 0; i < pointCount; ++i)
        corners.emplace_back(points[static_cast<size_t>(i * 3)],
                             points[static_cast<size_t>(i * 3 + 1)],
                             points[static_cast<size_t>(i * 3 + 2)]);
    return partial ? PathResult::Partial : PathResult::Complete;
}

}  // namespace engine
