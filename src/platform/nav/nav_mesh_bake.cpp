// Baking: the static colliders of the loaded scenes become triangles, and Recast turns
// the walkable ones into a single-tile Detour mesh.

#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <RecastAlloc.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/runtime.h"
#include "platform/math/matrix4x4.h"
#include "platform/nav/detail/nav_world.h"
#include "platform/nav/nav_bake_settings.h"
#include "platform/nav/nav_mesh.h"
#include "platform/physics/collider.h"
#include "platform/physics/mesh.h"
#include "platform/physics/rigidbody.h"

namespace engine::detail {

namespace {

// --- the library's memory -------------------------------------------------------------------------

std::atomic<std::int64_t> gNavAllocations{0};

// The counter goes up per request, before malloc has answered, and no free takes it down, so it is
// a running total and not the number of live blocks. Relaxed order is enough because no other data
// is published through it.
void* CountedAlloc(std::size_t size) {
    gNavAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
// The hint about how long a block will live is dropped: short-lived and permanent blocks alike
// come from malloc, which lets one CountedFree serve both libraries.
void* CountedRecastAlloc(std::size_t size, rcAllocHint) { return CountedAlloc(size); }
void* CountedDetourAlloc(std::size_t size, dtAllocHint) { return CountedAlloc(size); }
void CountedFree(void* p) { std::free(p); }

// --- colliders into triangles ------------------------------------------------------------------------

class TriangleSoup {
public:
    // Flat x, y, z triples, the layout Recast reads, so vertex i starts at element 3 * i.
    std::vector<float> verts;
    // Three vertex indices per triangle; their winding decides which way the face looks.
    std::vector<int> tris;

    // Returns the new point's index, counted in vertices and not floats: after the first point 3 /
    // 3 - 1 = 0.
    int Add(const Vector3& v) {
        verts.push_back(v.x);
        verts.push_back(v.y);
        verts.push_back(v.z);
        return static_cast<int>(verts.size() / 3) - 1;
    }
    Vector3 At(int i) const { return {verts[i * 3], verts[i * 3 + 1], verts[i * 3 + 2]}; }
    // A triangle whose face looks away from `inside`.
    void Outward(int a, int b, int c, const Vector3& inside) {
        // The cross product is the face normal; if it points towards `inside`, swapping b and c
        // turns it round. With `inside` at the origin, a (0,1,0), b (1,1,0), c (0,1,1) gives
        // normal (0,-1,0) and a dot product of -1, so the swap makes it face up. Recast takes only
        // upward normals as walkable, so a floor wound the wrong way would be lost. A triangle
        // without area gives 0 and keeps its order.
        const Vector3 pa = At(a);
        const Vector3 n = Vector3::Cross(At(b) - pa, At(c) - pa);
        if (Vector3::Dot(n, pa - inside) < 0) std::swap(b, c);
        Triangle(a, b, c);
    }
    // Stores the winding as given, for callers such as AddMesh that have no inside point to test
    // against.
    void Triangle(int a, int b, int c) {
        tris.push_back(a);
        tris.push_back(b);
        tris.push_back(c);
    }
};

// Each corner goes through the full matrix, so rotation and uneven scale carry over. The bits of i
// pick the sides: bit 0 is x, bit 1 is y, bit 2 is z, so corner 5 is (+x, -y, +z).
void AddBox(TriangleSoup& soup, const Matrix4x4& m, const Collider::Shape& s) {
    const Vector3 h = s.size * 0.5f;
    int v[8];
    for (int i = 0; i < 8; ++i)
        v[i] = soup.Add(
            m.MultiplyPoint3x4(s.center + Vector3{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z}));
    const Vector3 inside = m.MultiplyPoint3x4(s.center);
    // Corners go round each face's edge, neighbours differing in one bit, so that triangles 0-1-2
    // and 0-2-3 share a diagonal and cover the face. The windings here are mixed; Outward settles
    // them.
    static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                         {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    for (const auto& f : kFaces) {
        soup.Outward(v[f[0]], v[f[1]], v[f[2]], inside);
        soup.Outward(v[f[0]], v[f[2]], v[f[3]], inside);
    }
}

// A capsule between `a` and `b` (a sphere when they meet) of `radius`, as rings of
// points: a coarse shell is enough to walk around.
void AddRounded(TriangleSoup& soup, const Vector3& a, const Vector3& b, float radius) {
    constexpr int kSides = 12;
    constexpr int kCapRings = 3;
    Vector3 axis = b - a;
    const float length = axis.magnitude();
    // A sphere has no axis and dividing by its zero length would give NaN, so up stands in.
    axis = length > 1e-6f ? axis / length : Vector3::up();
    // The cross product with up shrinks to nothing as the axis nears vertical, so a steep axis is
    // crossed with right instead.
    const Vector3 side = std::abs(axis.y) < 0.9f ? Vector3::Cross(axis, Vector3::up()).normalized()
                                                 : Vector3::Cross(axis, Vector3::right()).normalized();
    // `side` and `other` are unit vectors at right angles to the axis and to each other, so cos t
    // and sin t along them trace a circle around it.
    const Vector3 other = Vector3::Cross(axis, side);
    std::vector<int> rings;  // (2 * kCapRings + 2) rings of kSides points, bottom to top
    const int bottom = soup.Add(a - axis * radius);
    for (int r = 0; r <= 2 * kCapRings + 1; ++r) {
        const bool upper = r > kCapRings;
        const int k = upper ? r - kCapRings - 1 : r;
        const float angle = upper ? Mathf::PI * 0.5f * static_cast<float>(k) / kCapRings
                                  : -Mathf::PI * 0.5f + Mathf::PI * 0.5f * static_cast<float>(k + 1) / kCapRings;
        const Vector3 centre = (upper ? b : a) + axis * (radius * std::sin(angle));
        const float ringRadius = radius * std::cos(angle);
        for (int i = 0; i < kSides; ++i) {
            const float t = 2 * Mathf::PI * static_cast<float>(i) / kSides;
            rings.push_back(soup.Add(centre + (side * std::cos(t) + other * std::sin(t)) * ringRadius));
        }
    }
    const int top = soup.Add(b + axis * radius);
    const Vector3 middle = (a + b) * 0.5f;
    const int ringCount = 2 * kCapRings + 2;
    for (int i = 0; i < kSides; ++i) {
        // Wraps the last side back to the first, 11 to 0, which closes the ring.
        const int j = (i + 1) % kSides;
        soup.Outward(bottom, rings[i], rings[j], middle);
        soup.Outward(top, rings[(ringCount - 1) * kSides + i], rings[(ringCount - 1) * kSides + j], middle);
        for (int r = 0; r + 1 < ringCount; ++r) {
            // The quad between two neighbouring rings, on sides i and j, is split into two
            // triangles along p-q2.
            const int p = rings[r * kSides + i], q = rings[r * kSides + j];
            const int p2 = rings[(r + 1) * kSides + i], q2 = rings[(r + 1) * kSides + j];
            // The point inside is the nearest on the axis, so flat rings still face out.
            const Vector3 inside = a + axis * std::clamp(Vector3::Dot(soup.At(p) - a, axis), 0.0f, length);
            soup.Outward(p, q, q2, inside);
            soup.Outward(p, q2, p2, inside);
        }
    }
}

void AddMesh(TriangleSoup& soup, const Matrix4x4& m, const Mesh& mesh, bool mirrored) {
    // Mesh indices count from the mesh's own first vertex, so they are shifted past what the soup
    // already holds: with 98 points present, mesh index 2 becomes 100.
    const int base = static_cast<int>(soup.verts.size() / 3);
    for (const Vector3& v : mesh.vertices) soup.Add(m.MultiplyPoint3x4(v));
    const int count = static_cast<int>(mesh.vertices.size());
    // Written as i + 2 < size so that one or two left-over indices are ignored and an empty list
    // does not wrap the unsigned arithmetic.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const int a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        // An index outside the mesh would make Recast read past the vertices; only that triangle
        // is dropped, the rest of the mesh stays.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        // Front faces wind clockwise seen from the front; a mirroring scale turns them over.
        if (mirrored)
            soup.Triangle(base + a, base + c, base + b);
        else
            soup.Triangle(base + a, base + b, base + c);
    }
}

float MaxAbs(const Vector3& v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

// Boxes and meshes are carried through the full matrix. Spheres and capsules use it for their
// centre only and take a world radius, so uneven scale leaves them round.
void AddCollider(TriangleSoup& soup, const Collider& collider) {
    const Transform& t = collider.transform();
    const Vector3 scale = t.lossyScale();
    const Matrix4x4 m = Matrix4x4::TRS(t.position(), t.rotation(), scale);
    const Collider::Shape s = collider.shape();
    switch (s.kind) {
        case Collider::ShapeKind::Box: AddBox(soup, m, s); break;
        case Collider::ShapeKind::Sphere: {
            const Vector3 c = m.MultiplyPoint3x4(s.center);
            // The largest scale by size wins: radius 0.5 under scale (1, -3, 2) becomes 1.5.
            AddRounded(soup, c, c, s.radius * MaxAbs(scale));
            break;
        }
        case Collider::ShapeKind::Capsule: {
            const int d = std::clamp(s.direction, 0, 2);
            // Height follows the scale along the capsule's own axis, radius the larger of the
            // other two.
            const float axisScale = std::abs(d == 0 ? scale.x : d == 1 ? scale.y : scale.z);
            const float crossScale = d == 0   ? std::max(std::abs(scale.y), std::abs(scale.z))
                                     : d == 1 ? std::max(std::abs(scale.x), std::abs(scale.z))
                                              : std::max(std::abs(scale.x), std::abs(scale.y));
            const float radius = s.radius * crossScale;
            // Distance from the centre to each cap's centre, since the height includes the caps:
            // height 2 and radius 0.5 give 0.5. A capsule shorter than its caps gets 0 and becomes
            // a sphere instead of turning inside out.
            const float half = std::max(0.0f, s.height * axisScale * 0.5f - radius);
            Vector3 axis;
            (d == 0 ? axis.x : d == 1 ? axis.y : axis.z) = 1;
            const Vector3 c = m.MultiplyPoint3x4(s.center);
            // Rotated but not scaled, because `half` already holds the scale.
            const Vector3 dir = t.rotation() * axis;
            AddRounded(soup, c - dir * half, c + dir * half, radius);
            break;
        }
        case Collider::ShapeKind::Mesh:
            // An odd number of negative scales mirrors the mesh: (-1, 1, 1) does, (-1, -1, 1) does
            // not. Boxes and rounded shapes need no such flag, as Outward works on the transformed
            // points.
            if (s.mesh) AddMesh(soup, m, *s.mesh, scale.x * scale.y * scale.z < 0);
            break;
        case Collider::ShapeKind::Controller: break;
    }
}

// Recast is an uninstrumented library that trusts its input: a collider of radius 1e9
// overflows its buffers, one at x = 1e6 makes a grid of gigabytes. Whatever a collider
// adds must therefore be finite and within the bake's bounds, or it is taken back out.
bool WithinBounds(const TriangleSoup& soup, std::size_t firstVert, float extent) {
    // `firstVert` is an offset into the float array, so only what the latest collider added is
    // checked. The finite test is needed as well, because NaN > extent is false.
    for (std::size_t i = firstVert; i < soup.verts.size(); ++i) {
        const float v = soup.verts[i];
        if (!std::isfinite(v) || std::abs(v) > extent) return false;
    }
    return true;
}

void CollectStatic(Runtime& runtime, const NavBakeSettings& settings, TriangleSoup& soup) {
    // The sign is dropped, and a limit that is not finite becomes 0, which leaves out whatever has
    // a coordinate other than zero.
    const float extent = std::isfinite(settings.maxWorldExtent) ? std::abs(settings.maxWorldExtent) : 0.0f;
    int skipped = 0;
    std::string named;
    runtime.ForEachObject(
        [&](GameObject& object) {
            // One bit per layer: an object on layer 3 is taken when the mask has bit 8 set.
            if (!(settings.layerMask & (1 << object.layer()))) return;
            for (const auto& c : object.components()) {
                const auto* collider = dynamic_cast<const Collider*>(c.get());
                if (!collider || !collider->enabled() || collider->isTrigger()) continue;
                if (collider->shape().kind == Collider::ShapeKind::Controller) continue;
                if (collider->GetComponentInParent<Rigidbody>()) continue;  // moves: not level geometry
                // The sizes before adding mark where to cut back. Earlier colliders end before
                // these marks, so resizing to them removes the rejected collider whole and leaves
                // the other indices valid.
                const std::size_t verts = soup.verts.size();
                const std::size_t tris = soup.tris.size();
                AddCollider(soup, *collider);
                if (WithinBounds(soup, verts, extent)) continue;
                soup.verts.resize(verts);
                soup.tris.resize(tris);
                // Five names at most go into the warning; later ones are only counted, so a badly
                // placed level gives one readable line.
                if (++skipped <= 5) named += (named.empty() ? "'" : ", '") + std::string(object.name()) + "'";
            }
        },
        false);
    if (skipped > 0) {
        runtime.log().Warning("Navigation: left out " + std::to_string(skipped) +
                              " static collider(s) reaching beyond " + std::to_string(static_cast<long long>(extent)) +
                              " m of the origin (" + named + (skipped > 5 ? " and more" : "") +
                              "); raise NavMeshSettings.maxWorldExtent to walk them");
    }
}

// A setting that is not a positive finite number takes its default.
float Positive(float value, float fallback) { return std::isfinite(value) && value > 0 ? value : fallback; }

// The Recast objects of one bake, freed whatever happens.
struct BakeScratch {
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* chf = nullptr;
    rcContourSet* cset = nullptr;
    rcPolyMesh* pmesh = nullptr;
    rcPolyMeshDetail* dmesh = nullptr;
    // Runs on every return from the bake, early or late. Pointers of stages not reached are still
    // null, which Recast's free functions accept.
    ~BakeScratch() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(cset);
        rcFreePolyMesh(pmesh);
        rcFreePolyMeshDetail(dmesh);
    }
};

}  // namespace

void InstallNavAllocator() {
    // The initialiser of a function-local static runs once, even with several threads calling, so
    // repeated calls cost nothing. Blocks the libraries took before the first call are not in the
    // count.
    static const bool installed = [] {
        rcAllocSetCustom(CountedRecastAlloc, CountedFree);
        dtAllocSetCustom(CountedDetourAlloc, CountedFree);
        return true;
    }();
    (void)installed;
}

// Returns null, with a log entry saying why, whenever there is no usable mesh; otherwise the
// caller owns the result and releases it with dtFreeNavMesh. The stages run in a fixed order, each
// reading what the one before it built.
dtNavMesh* BakeNavMesh(Runtime& runtime, const NavBakeSettings& settings) {
    Log& log = runtime.log();
    TriangleSoup soup;
    CollectStatic(runtime, settings, soup);
    // Must come before the bounds are computed, which read the first vertex.
    if (soup.tris.empty()) {
        log.Warning("Navigation: no static collider on the chosen layers; there is no navigation mesh");
        return nullptr;
    }
    const int nverts = static_cast<int>(soup.verts.size() / 3);
    const int ntris = static_cast<int>(soup.tris.size() / 3);

    const NavBakeSettings defaults;
    rcConfig cfg{};
    // The floor of 1 cm keeps the divisions below from exploding into huge cell counts.
    cfg.cs = std::max(Positive(settings.cellSize, defaults.cellSize), 0.01f);
    cfg.ch = std::max(Positive(settings.cellHeight, defaults.cellHeight), 0.01f);
    // Agent sizes in cells stay small numbers whatever a scene asks: a whole level of them.
    auto cells = [](float metres, float cell) { return static_cast<int>(std::clamp(metres / cell, 0.0f, 10000.0f)); };
    // Does not go through Positive, because a slope of 0 is a valid choice: only level ground.
    const float slope = std::isfinite(settings.agentSlope) ? settings.agentSlope : defaults.agentSlope;
    cfg.walkableSlopeAngle = std::clamp(slope, 0.0f, 89.0f);
    // Height and radius round up and climb rounds down, so the mesh never promises a gap or step
    // the agent cannot manage. A radius of 0.5 m on 0.2 m cells is 2.5 and becomes 3. The outer
    // `cells` call, with a cell of 1, only clamps and converts.
    cfg.walkableHeight = cells(std::ceil(Positive(settings.agentHeight, defaults.agentHeight) / cfg.ch), 1);
    cfg.walkableClimb = cells(std::floor(Positive(settings.agentClimb, defaults.agentClimb) / cfg.ch), 1);
    cfg.walkableRadius = cells(std::ceil(Positive(settings.agentRadius, defaults.agentRadius) / cfg.cs), 1);
    // 12 metres expressed in cells: 24 at a cell size of 0.5.
    cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Areas divide by the square of the cell size. The merge area below is 20 square metres, 80
    // cells at a cell size of 0.5.
    cfg.minRegionArea = cells(Positive(settings.minRegionArea, defaults.minRegionArea) / (cfg.cs * cfg.cs), 1);
    cfg.mergeRegionArea = static_cast<int>(20 / (cfg.cs * cfg.cs));
    // The most Detour accepts per polygon; dtCreateNavMeshData refuses more.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(soup.verts.data(), nverts, cfg.bmin, cfg.bmax);
    {
        // Counted in doubles before Recast counts them in ints.
        const double across = std::ceil((static_cast<double>(cfg.bmax[0]) - cfg.bmin[0]) / cfg.cs);
        const double deep = std::ceil((static_cast<double>(cfg.bmax[2]) - cfg.bmin[2]) / cfg.cs);
        const double tall = std::ceil((static_cast<double>(cfg.bmax[1]) - cfg.bmin[1]) / cfg.ch);
        // A limit of zero or less counts as one cell.
        const double limit = static_cast<double>(std::max(settings.maxCells, 1LL));
        // With 0.2 m cells and a limit of 4,000,000, a level of 400 x 400 m is 2000 x 2000 cells
        // and just fits. Height has its own limit because Recast stores span heights in a few
        // bits.
        if (across * deep > limit || tall > RC_SPAN_MAX_HEIGHT) {
            log.Error("Navigation: the static colliders need a grid of " +
                      std::to_string(static_cast<long long>(across)) + " x " +
                      std::to_string(static_cast<long long>(deep)) + " x " +
                      std::to_string(static_cast<long long>(tall)) + " cells, more than NavMeshSettings.maxCells (" +
                      std::to_string(settings.maxCells) + ") or " + std::to_string(RC_SPAN_MAX_HEIGHT) +
                      " high; there is no navigation mesh (use larger cells or fewer, nearer colliders)");
            return nullptr;
        }
    }
    // Recast rounds to the nearest cell where the check above rounds up: a strip 0.05 m wide on
    // 0.2 m cells counts as 1 there but 0 here, so the size is tested again afterwards.
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Colliders with no width or depth (a box of size 0) make a grid of no cells, which
    // Recast would write past.
    if (cfg.width < 1 || cfg.height < 1) {
        log.Warning("Navigation: the static colliders have no area to walk on; there is no navigation mesh");
        return nullptr;
    }

    // False turns off Recast's own logging and timers, so a failed stage shows up only as `ok`
    // going false.
    rcContext ctx(false);
    BakeScratch b;
    // Must start at zero, the null area: the marking step writes only triangles gentle enough to
    // walk. Steep ones keep 0 and are still rasterised, so they block.
    std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), 0);
    b.solid = rcAllocHeightfield();
    bool ok = b.solid && rcCreateHeightfield(&ctx, *b.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch);
    if (ok) {
        rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, soup.verts.data(), nverts, soup.tris.data(), ntris,
                                areas.data());
        ok = rcRasterizeTriangles(&ctx, soup.verts.data(), nverts, soup.tris.data(), areas.data(), ntris, *b.solid,
                                  cfg.walkableClimb);
    }
    if (ok) {
        // This pass can make spans walkable, so that kerbs within the climb height can be stepped
        // on. The next two only take walkability away, so they come after it.
        rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *b.solid);
        rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *b.solid);
        rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *b.solid);
        b.chf = rcAllocCompactHeightfield();
        // Eroding by the agent's radius lets a path follow the mesh's edge with the agent's centre
        // without its body entering a wall. Regions are grown from the distance field, so that has
        // to be built first. The border is 0 because a single tile has no neighbours.
        ok = b.chf && rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *b.solid, *b.chf) &&
             rcErodeWalkableArea(&ctx, cfg.walkableRadius, *b.chf) && rcBuildDistanceField(&ctx, *b.chf) &&
             rcBuildRegions(&ctx, *b.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea);
    }
    if (ok) {
        b.cset = rcAllocContourSet();
        ok = b.cset && rcBuildContours(&ctx, *b.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *b.cset);
    }
    if (ok) {
        b.pmesh = rcAllocPolyMesh();
        ok = b.pmesh && rcBuildPolyMesh(&ctx, *b.cset, cfg.maxVertsPerPoly, *b.pmesh);
    }
    if (ok) {
        b.dmesh = rcAllocPolyMeshDetail();
        // Reads the compact heightfield again to give the flat polygons the height of the real
        // surface, which is why `chf` is kept until now.
        ok = b.dmesh &&
             rcBuildPolyMeshDetail(&ctx, *b.pmesh, *b.chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *b.dmesh);
    }
    if (!ok) {
        log.Error("Navigation: the navigation mesh could not be baked (out of memory or a degenerate level)");
        return nullptr;
    }
    // An empty mesh is a successful bake to Recast, but Detour would refuse it, and the message
    // further down would then blame too many vertices.
    if (b.pmesh->npolys == 0) {
        log.Warning("Navigation: nothing walkable in the static colliders; there is no navigation mesh");
        return nullptr;
    }
    // Recast leaves polygon flags at 0, and a Detour filter passes only polygons sharing a flag
    // with its include mask. Without this step the crowd filters set in InitCrowd would match
    // nothing.
    for (int i = 0; i < b.pmesh->npolys; ++i)
        if (b.pmesh->areas[i] == RC_WALKABLE_AREA) b.pmesh->flags[i] = kWalkableFlag;

    // Zeroed, so there are no off-mesh connections and the tile sits at 0, 0. The pointers below
    // borrow from the scratch objects, which must live until dtCreateNavMeshData has copied them.
    dtNavMeshCreateParams params{};
    params.verts = b.pmesh->verts;
    params.vertCount = b.pmesh->nverts;
    params.polys = b.pmesh->polys;
    params.polyAreas = b.pmesh->areas;
    params.polyFlags = b.pmesh->flags;
    params.polyCount = b.pmesh->npolys;
    params.nvp = b.pmesh->nvp;
    params.detailMeshes = b.dmesh->meshes;
    params.detailVerts = b.dmesh->verts;
    params.detailVertsCount = b.dmesh->nverts;
    params.detailTris = b.dmesh->tris;
    params.detailTriCount = b.dmesh->ntris;
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentClimb;
    rcVcopy(params.bmin, b.pmesh->bmin);
    rcVcopy(params.bmax, b.pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // The bounding volume tree lets queries find polygons near a point without going through the
    // whole tile.
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        log.Error("Navigation: the navigation mesh has too many vertices for one tile");
        return nullptr;
    }
    dtNavMesh* mesh = dtAllocNavMesh();
    // DT_TILE_FREE_DATA hands `data` to the mesh, which frees it with itself, but only once init
    // has succeeded. On failure it is still ours, hence the separate dtFree.
    if (!mesh || dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        dtFreeNavMesh(mesh);
        log.Error("Navigation: the navigation mesh could not be opened");
        return nullptr;
    }
    return mesh;
}

bool InitCrowd(Crowd& crowd, int capacity, dtNavMesh& mesh) {
    if (!crowd.Init(capacity, kCrowdMaxAgentRadius, mesh)) return false;
    crowd.Filter(0).setIncludeFlags(kWalkableFlag);
    // A copy taken before the loop: its first round overwrites slot 0, and slots 1 to 3 must still
    // be derived from the original values.
    const dtObstacleAvoidanceParams defaults = crowd.AvoidanceParams(0);
    for (int i = 0; i < 4; ++i) crowd.SetAvoidanceParams(i, CrowdAvoidance(defaults, i));
    return true;
}

// The same setup for Detour's own crowd, to be kept in step with the overload above.
bool InitCrowd(dtCrowd& crowd, int capacity, dtNavMesh& mesh) {
    if (!crowd.init(capacity, kCrowdMaxAgentRadius, &mesh)) return false;
    crowd.getEditableFilter(0)->setIncludeFlags(kWalkableFlag);
    // The getter returns a pointer into the crowd, so it is dereferenced into a copy before slot 0
    // is rewritten.
    const dtObstacleAvoidanceParams defaults = *crowd.getObstacleAvoidanceParams(0);
    for (int i = 0; i < 4; ++i) {
        const dtObstacleAvoidanceParams p = CrowdAvoidance(defaults, i);
        crowd.setObstacleAvoidanceParams(i, &p);
    }
    return true;
}

// Ranges grow with the agent: a radius of 0.5 looks 6 m around for neighbours and 15 m along its
// path for shortcuts.
dtCrowdAgentParams CrowdParams(float radius, float height, float speed, float acceleration) {
    dtCrowdAgentParams p{};
    p.radius = radius;
    p.height = height;
    p.maxAcceleration = acceleration;
    p.maxSpeed = speed;
    p.collisionQueryRange = radius * 12;
    p.pathOptimizationRange = radius * 30;
    p.separationWeight = 2;
    p.updateFlags = kCrowdUpdateFlags;
    p.obstacleAvoidanceType = kCrowdAvoidanceType;
    // The filter that InitCrowd restricts to walkable polygons.
    p.queryFilterType = 0;
    return p;
}

}  // namespace engine::detail

namespace engine {
// Covers Recast and Detour together, including blocks freed since; the difference between two
// readings tells how many requests came in between.
std::int64_t NavMesh::libraryAllocationCount() { return detail::gNavAllocations.load(std::memory_order_relaxed); }
}  // namespace engine
