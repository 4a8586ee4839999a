/*
 * Turns collider boxes into a navigation mesh with Recast and moves agents over it with a Detour
 * crowd. Build gathers the surfaces' triangles, replaces the mesh, query and crowd together, then
 * places the listed agents in the new crowd. An agent's m_index is its crowd slot, -1 while it is
 * off the mesh, so it is tested before the crowd is asked about it. Tick passes changed settings
 * to the crowd, halts agents that are near enough, steps the crowd and writes the result to the
 * transforms; it does not read positions back from them.
 */
#include "platform/nav/NavWorld.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"

namespace platform {

namespace {

// Has to be non-zero: the query filter accepts a polygon only when its flags share a bit with the
// filter's, so flags of 0 shut a polygon out.
constexpr unsigned short kWalkableFlag = 1;
// Half sizes of the search box: an agent or destination is looked for on the mesh about 2 units to
// each side and 4 up or down.
const float kPlacementExtents[3] = {2, 4, 2};

// Triangles of the surfaces' solid colliders, as boxes in world space.
struct Geometry {
    std::vector<float> verts;
    std::vector<int> tris;
    float bmin[3] = {1e30f, 1e30f, 1e30f};
    float bmax[3] = {-1e30f, -1e30f, -1e30f};

    void AddBox(const Vector3 corners[8]) {
        const int base = static_cast<int>(verts.size() / 3);
        Vector3 centre{0};
        for (int i = 0; i < 8; ++i) {
            centre += corners[i] / 8.0f;
            for (int a = 0; a < 3; ++a) {
                verts.push_back(corners[i][a]);
                bmin[a] = std::min(bmin[a], corners[i][a]);
                bmax[a] = std::max(bmax[a], corners[i][a]);
            }
        }
        // Corner i has bit 0 for +x, bit 1 for +y, bit 2 for +z.
        static const int faces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                        {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
        for (const auto& f : faces)
            for (int t = 0; t < 2; ++t) {
                // Each quad is split as a fan from its first corner: {2, 3, 7, 6} gives triangles
                // 2-3-7 and 2-7-6.
                int a = f[0], b = f[1 + t], c = f[2 + t];
                // Recast takes a triangle's normal as (b - a) x (c - a): it must point outward.
                const Vector3 e0 = corners[b] - corners[a], e1 = corners[c] - corners[a];
                const Vector3 n{e0.y * e1.z - e0.z * e1.y, e0.z * e1.x - e0.x * e1.z,
                                e0.x * e1.y - e0.y * e1.x};
                const Vector3 out = (corners[a] + corners[b] + corners[c]) / 3.0f - centre;
                // For the top of a box from -1 to 1, triangle 2-3-7 gives n = (0, -4, 0) while out
                // has y = 1, so b and c are swapped. Left alone, the top would face down and
                // rcMarkWalkableTriangles would not mark it. Testing each triangle also copes with
                // mirrored transforms.
                if (glm::dot(n, out) < 0) std::swap(b, c);
                tris.insert(tris.end(), {base + a, base + b, base + c});
            }
    }
};

void CollectGeometry(const NavMeshSurface& surface, Geometry& geometry) {
    for (Collider* c : surface.gameObject()->GetComponentsInChildren<Collider>()) {
        if (c->isTrigger || !c->isActiveAndEnabled()) continue;
        if (!LayerMask(surface.layerMask).Contains(c->gameObject()->layer())) continue;
        Vector3 corners[8];
        if (auto* box = dynamic_cast<BoxCollider*>(c)) {
            const Transform* t = box->transform();
            for (int i = 0; i < 8; ++i) {
                Vector3 local = box->center +
                                box->size * 0.5f *
                                    Vector3(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f);
                corners[i] = t->TransformPoint(local);
            }
        } else {
            const Bounds b = c->bounds();
            for (int i = 0; i < 8; ++i)
                corners[i] = b.center + b.extents * Vector3(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f,
                                                            i & 4 ? 1.0f : -1.0f);
        }
        geometry.AddBox(corners);
    }
}

}  // namespace

// Holds the Detour objects that depend on one another. Outside Build either all three are set or
// all are null, so testing one of them is enough.
struct NavWorld::Impl {
    ~Impl() { Clear(); }
    void Clear() {
        // The crowd and the query point to the mesh, so they go before it. The free functions
        // accept null, so this may run again on an empty Impl.
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
        crowd = nullptr;
        query = nullptr;
        mesh = nullptr;
        polygons = 0;
    }
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    dtQueryFilter filter;
    int polygons = 0;
};

NavWorld::NavWorld(Engine& engine) : m_engine(engine), m_impl(std::make_unique<Impl>()) {
    m_agents.reserve(64);
    m_engine.AddFrameSystem(this);
}

NavWorld::~NavWorld() {
    m_engine.RemoveFrameSystem(this);
    // Agents can outlive the world; with m_world null, their later OnDisable and destructor leave
    // it alone.
    for (NavMeshAgent* a : m_agents) {
        a->m_world = nullptr;
        a->m_index = -1;
    }
}

bool NavWorld::hasNavMesh() const {
    return m_impl->mesh != nullptr;
}
int NavWorld::polygonCount() const {
    return m_impl->polygons;
}

void NavWorld::AddSurface(NavMeshSurface* s) {
    if (std::find(m_surfaces.begin(), m_surfaces.end(), s) == m_surfaces.end()) m_surfaces.push_back(s);
}
void NavWorld::RemoveSurface(NavMeshSurface* s) {
    std::erase(m_surfaces, s);
}

// Runs the Recast stages in order, each fed by earlier ones, then packs the result for Detour. The
// old mesh is dropped before the geometry is checked, so a failed build leaves no mesh and the
// agents off it, still listed for the next build.
bool NavWorld::Build(const NavMeshSurface& settings) {
    Geometry geometry;
    for (NavMeshSurface* s : m_surfaces) CollectGeometry(*s, geometry);
    // A disabled surface is not on the list, yet building from it still counts its own colliders.
    if (std::find(m_surfaces.begin(), m_surfaces.end(), &settings) == m_surfaces.end())
        CollectGeometry(settings, geometry);

    // Agents leave the old crowd; they join the new one below.
    for (NavMeshAgent* a : m_agents) a->m_index = -1;
    // With the slots at -1, no later call can pass an old slot number to the new crowd.
    m_impl->Clear();
    if (geometry.tris.empty()) {
        Log::Error("NavMeshSurface: no geometry to build a navigation mesh from", &settings);
        return false;
    }

    rcConfig cfg{};
    // The default radius 0.5 gives cells 0.167 wide and 0.083 high. The lower limit of 0.01 keeps
    // a radius of 0 from causing divisions by zero below.
    cfg.cs = settings.voxelSize > 0 ? settings.voxelSize : std::max(0.01f, settings.agentRadius / 3);
    cfg.ch = cfg.cs * 0.5f;
    cfg.walkableSlopeAngle = settings.agentSlope;
    // These three are counted in cells. Height and radius round up and climb rounds down, so
    // rounding errs towards less walkable space: the defaults give 24, 3 and 0.4 / 0.083 = 4.8,
    // cut to 4.
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Areas in cells: at a cell width of 0.167, an isolated patch under 64 cells, about 1.8 square
    // units, is dropped, and regions under 400 cells, about 11, are merged into neighbours where
    // possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    // Detour takes at most 6 vertices a polygon; more would make dtCreateNavMeshData fail.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    rcVcopy(cfg.bmin, geometry.bmin);
    rcVcopy(cfg.bmax, geometry.bmax);
    cfg.bmax[1] += settings.agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    rcContext ctx(false);
    const int nverts = static_cast<int>(geometry.verts.size() / 3);
    const int ntris = static_cast<int>(geometry.tris.size() / 3);
    std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), 0);
    // Owns the results of the stages, so each return below frees them.
    struct Parts {
        rcHeightfield* solid = rcAllocHeightfield();
        rcCompactHeightfield* chf = rcAllocCompactHeightfield();
        rcContourSet* cset = rcAllocContourSet();
        rcPolyMesh* pmesh = rcAllocPolyMesh();
        rcPolyMeshDetail* dmesh = rcAllocPolyMeshDetail();
        ~Parts() {
            rcFreeHeightField(solid);
            rcFreeCompactHeightfield(chf);
            rcFreeContourSet(cset);
            rcFreePolyMesh(pmesh);
            rcFreePolyMeshDetail(dmesh);
        }
    } parts;
    bool ok =
        parts.solid && parts.chf && parts.cset && parts.pmesh && parts.dmesh &&
        rcCreateHeightfield(&ctx, *parts.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch);
    if (ok) {
        // Triangles steeper than the slope keep area 0, which is not walkable; they are still
        // rasterized, so they stand as obstacles.
        rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, geometry.verts.data(), nverts,
                                geometry.tris.data(), ntris, areas.data());
        ok = rcRasterizeTriangles(&ctx, geometry.verts.data(), nverts, geometry.tris.data(), areas.data(),
                                  ntris, *parts.solid, cfg.walkableClimb);
    }
    if (ok) {
        // This filter has to run before the ledge filter, whose result it would otherwise undo.
        // All three change the solid spans, so they come before the compact field is built from
        // those.
        rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *parts.solid);
        rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *parts.solid);
        rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *parts.solid);
        // Eroding by the agent radius lets Detour treat agents as points, since the mesh edge is
        // then already a radius away from walls and drops. The distance field comes before the
        // regions, which are grown from it.
        ok = rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *parts.solid,
                                       *parts.chf) &&
             rcErodeWalkableArea(&ctx, cfg.walkableRadius, *parts.chf) &&
             rcBuildDistanceField(&ctx, *parts.chf) &&
             rcBuildRegions(&ctx, *parts.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea) &&
             rcBuildContours(&ctx, *parts.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *parts.cset) &&
             rcBuildPolyMesh(&ctx, *parts.cset, cfg.maxVertsPerPoly, *parts.pmesh) &&
             rcBuildPolyMeshDetail(&ctx, *parts.pmesh, *parts.chf, cfg.detailSampleDist,
                                   cfg.detailSampleMaxError, *parts.dmesh);
    }
    if (!ok || parts.pmesh->npolys == 0) {
        Log::Error("NavMeshSurface: the geometry gave no walkable area", &settings);
        return false;
    }
    for (int i = 0; i < parts.pmesh->npolys; ++i)
        parts.pmesh->flags[i] = parts.pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = parts.pmesh->verts;
    params.vertCount = parts.pmesh->nverts;
    params.polys = parts.pmesh->polys;
    params.polyAreas = parts.pmesh->areas;
    params.polyFlags = parts.pmesh->flags;
    params.polyCount = parts.pmesh->npolys;
    params.nvp = parts.pmesh->nvp;
    params.detailMeshes = parts.dmesh->meshes;
    params.detailVerts = parts.dmesh->verts;
    params.detailVertsCount = parts.dmesh->nverts;
    params.detailTris = parts.dmesh->tris;
    params.detailTriCount = parts.dmesh->ntris;
    // World units again, unlike the cell counts in cfg.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentClimb;
    rcVcopy(params.bmin, parts.pmesh->bmin);
    rcVcopy(params.bmax, parts.pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        Log::Error("NavMeshSurface: the navigation mesh data could not be made", &settings);
        return false;
    }
    m_impl->mesh = dtAllocNavMesh();
    m_impl->query = dtAllocNavMeshQuery();
    m_impl->crowd = dtAllocCrowd();
    // DT_TILE_FREE_DATA makes the mesh free the data itself, but only once init has succeeded;
    // until then the data belongs to this function, hence the dtFree.
    if (!m_impl->mesh || dtStatusFailed(m_impl->mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        m_impl->Clear();
        Log::Error("NavMeshSurface: the navigation mesh could not be made", &settings);
        return false;
    }
    float maxRadius = settings.agentRadius;
    // The crowd sizes its neighbour grid once, from the largest radius here; a larger agent
    // enabled later does not change it.
    for (NavMeshAgent* a : m_agents) maxRadius = std::max(maxRadius, a->radius);
    if (dtStatusFailed(m_impl->query->init(m_impl->mesh, 2048)) ||
        !m_impl->crowd->init(kMaxAgents, maxRadius, m_impl->mesh)) {
        m_impl->Clear();
        Log::Error("NavMeshSurface: the navigation queries could not be made", &settings);
        return false;
    }
    // Velocity sampling of medium width and one refinement: 11 samples an
    // agent, against the default's 75 (7 directions, 2 rings, 5 refinements).
    // Each sample is tested against every neighbour, so this is the bulk of a
    // dense crowd's cost; coarser sampling steers a little less smoothly past
    // a neighbour, which separation makes up for.
    dtObstacleAvoidanceParams avoidance = *m_impl->crowd->getObstacleAvoidanceParams(0);
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 1;
    m_impl->crowd->setObstacleAvoidanceParams(0, &avoidance);
    m_impl->polygons = parts.pmesh->npolys;
    for (NavMeshAgent* a : m_agents) Place(*a);
    return true;
}

namespace {
dtCrowdAgentParams ParamsOf(const NavMeshAgent& a) {
    dtCrowdAgentParams p{};
    p.radius = a.radius;
    p.height = a.height;
    p.maxAcceleration = a.acceleration;
    p.maxSpeed = a.speed;
    // Neighbours are looked for within two and a half radii (a quarter of a
    // radius between their edges): the crowd keeps the six nearest anyway,
    // and in a dense battle they all stand that close. The proximity grid
    // answers a square of the range, and each agent it returns is checked
    // against those found before, so its cost grows with the range squared
    // times the density; at four radii it made the cost per agent of a dense
    // crowd twice that of a sparse one. A shorter range sees a neighbour
    // coming later, so the avoidance steers around it later: the stronger
    // separation pushes agents that come close apart sooner instead.
    p.collisionQueryRange = a.radius * 2.5f;
    p.pathOptimizationRange = a.radius * 30;
    p.separationWeight = 4;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    // Profile 0 is the one Build tunes; filter 0 is the crowd's own, apart from Impl's filter.
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    return p;
}
}  // namespace

// The agent must have left the crowd before this call, since its slot number is overwritten
// without the slot being freed.
void NavWorld::Place(NavMeshAgent& a) {
    a.m_index = -1;
    // No mesh yet is not an error: agents enabled before the first build stop here and are placed
    // by Build.
    if (!m_impl->crowd) return;
    const Vector3 pos = a.transform()->position();
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(
            m_impl->query->findNearestPoly(&pos.x, kPlacementExtents, &m_impl->filter, &ref, nearest)) ||
        !ref) {
        Log::Warning("NavMeshAgent: not close enough to the navigation mesh", &a);
        return;
    }
    const dtCrowdAgentParams params = ParamsOf(a);
    a.m_index = m_impl->crowd->addAgent(nearest, &params);
    if (a.m_index < 0) {
        Log::Error("NavMeshAgent: the crowd is full", &a);
        return;
    }
    // A destination held across a rebuild is snapped to the new mesh and requested again; a
    // stopped agent does this when it resumes.
    if (a.m_hasPath && !a.m_stopped) SetDestination(a, a.m_destination);
}

void NavWorld::AddAgent(NavMeshAgent* a) {
    if (a->m_world) return;
    a->m_world = this;
    // Listed before placing and kept even when that fails, so a later build can still take the
    // agent in.
    m_agents.push_back(a);
    Place(*a);
}

void NavWorld::RemoveAgent(NavMeshAgent* a) {
    if (a->m_world != this) return;
    if (a->m_index >= 0 && m_impl->crowd) m_impl->crowd->removeAgent(a->m_index);
    a->m_index = -1;
    a->m_world = nullptr;
    // Keeps the order of the rest, so agents are still handled in the order they were enabled.
    std::erase(m_agents, a);
}

bool NavWorld::SetDestination(NavMeshAgent& a, const Vector3& target) {
    if (a.m_index < 0 || !m_impl->crowd) return false;
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(
            m_impl->query->findNearestPoly(&target.x, kPlacementExtents, &m_impl->filter, &ref, nearest)) ||
        !ref)
        return false;
    a.m_destination = {nearest[0], nearest[1], nearest[2]};
    if (!a.m_stopped) m_impl->crowd->requestMoveTarget(a.m_index, ref, nearest);
    return true;
}

void NavWorld::ResetMoveTarget(NavMeshAgent& a) {
    if (a.m_index >= 0 && m_impl->crowd) m_impl->crowd->resetMoveTarget(a.m_index);
}

// Leaves and rejoins the crowd, which drops the old velocity and path, and the slot number may
// change. A point off the mesh fails before the agent's slot or transform is touched.
bool NavWorld::Warp(NavMeshAgent& a, const Vector3& position) {
    Vector3 onMesh;
    if (!SamplePosition(position, onMesh)) return false;
    if (a.m_index >= 0) m_impl->crowd->removeAgent(a.m_index);
    a.transform()->set_position(onMesh);
    const dtCrowdAgentParams params = ParamsOf(a);
    a.m_index = m_impl->crowd->addAgent(&onMesh.x, &params);
    return a.m_index >= 0;
}

bool NavWorld::SamplePosition(const Vector3& point, Vector3& onMesh, float range) const {
    if (!m_impl->query) return false;
    const float extents[3] = {range, range, range};
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(m_impl->query->findNearestPoly(&point.x, extents, &m_impl->filter, &ref, nearest)) ||
        !ref)
        return false;
    // The search takes polygons whose bounds meet the box; the point found may still lie outside it.
    onMesh = {nearest[0], nearest[1], nearest[2]};
    // With range 1, a nearest point 1.3 away on one axis gives false. By then onMesh has been
    // written, so callers must go by the result.
    const Vector3 off = glm::abs(onMesh - point);
    return off.x <= range && off.y <= range && off.z <= range;
}

// The crowd keeps just the next few corners. With one corner 3 away, the next 2 further and the
// destination 4 beyond that, the result is 3 + 2 + 4 = 9; with no corners yet it is the straight
// distance.
float NavWorld::RemainingDistance(const NavMeshAgent& a) const {
    if (a.m_index < 0 || !m_impl->crowd || !a.m_hasPath) return 0;
    const dtCrowdAgent* ag = m_impl->crowd->getAgent(a.m_index);
    Vector3 at{ag->npos[0], ag->npos[1], ag->npos[2]};
    float sum = 0;
    bool reachedEnd = false;
    for (int i = 0; i < ag->ncorners; ++i) {
        const Vector3 c{ag->cornerVerts[i * 3], ag->cornerVerts[i * 3 + 1], ag->cornerVerts[i * 3 + 2]};
        sum += glm::length(c - at);
        at = c;
        reachedEnd = (ag->cornerFlags[i] & DT_STRAIGHTPATH_END) != 0;
    }
    // Past the corners the crowd looks ahead to, the rest is taken as straight.
    if (!reachedEnd) sum += glm::length(a.m_destination - at);
    return sum;
}

Vector3 NavWorld::Velocity(const NavMeshAgent& a) const {
    if (a.m_index < 0 || !m_impl->crowd) return Vector3(0);
    const dtCrowdAgent* ag = m_impl->crowd->getAgent(a.m_index);
    return {ag->vel[0], ag->vel[1], ag->vel[2]};
}

void NavWorld::Tick() {
    dtCrowd* crowd = m_impl->crowd;
    const float dt = Time::deltaTime();
    if (!crowd || dt <= 0) return;
    for (NavMeshAgent* a : m_agents) {
        if (a->m_index < 0) continue;
        const dtCrowdAgentParams& now = crowd->getAgent(a->m_index)->params;
        // Exact comparison works because the crowd holds plain copies of these fields, so a
        // difference means one was changed.
        if (now.maxSpeed != a->speed || now.maxAcceleration != a->acceleration || now.radius != a->radius ||
            now.height != a->height) {
            const dtCrowdAgentParams params = ParamsOf(*a);
            crowd->updateAgentParameters(a->m_index, &params);
        }
        // Within the stopping distance the agent gives up its target and halts
        // there, rather than braking past it.
        if (a->m_hasPath && !a->m_stopped && !a->m_arrived && a->stoppingDistance > 0 &&
            RemainingDistance(*a) <= a->stoppingDistance) {
            // Dropping the target alone would let the agent slow down within its acceleration:
            // from speed 3.5 at 8, about 3.5 x 3.5 / 16 = 0.77 units more. Setting m_arrived keeps
            // this from repeating and a resume from requesting the target again.
            crowd->resetMoveTarget(a->m_index);
            dtCrowdAgent* ag = crowd->getEditableAgent(a->m_index);
            dtVset(ag->vel, 0, 0, 0);
            dtVset(ag->dvel, 0, 0, 0);
            dtVset(ag->nvel, 0, 0, 0);
            a->m_arrived = true;
        }
    }
    crowd->update(dt, nullptr);
    for (NavMeshAgent* a : m_agents) {
        if (a->m_index < 0) continue;
        const dtCrowdAgent* ag = crowd->getAgent(a->m_index);
        Transform* t = a->transform();
        if (a->updatePosition) t->set_position({ag->npos[0], ag->npos[1], ag->npos[2]});
        // Height is dropped so that the object faces level on slopes. The speed test avoids
        // normalizing a vector near zero, so a standing agent keeps its rotation.
        const Vector3 v{ag->vel[0], 0, ag->vel[2]};
        if (a->updateRotation && glm::length(v) > 1e-3f) {
            const Quaternion target = Math::LookRotation(glm::normalize(v));
            const Quaternion from = t->rotation();
            const float angle = glm::degrees(glm::angle(glm::inverse(from) * target));
            const float step = a->angularSpeed * dt;
            // Turns by at most one step: with 90 degrees to go, 120 a second and a frame of 0.02
            // seconds, that is 2.4 / 90, about 0.027 of the way. Testing for 0 keeps the division
            // defined.
            t->set_rotation(angle <= step || angle <= 0 ? target : glm::slerp(from, target, step / angle));
        }
    }
}

}  // namespace platform
