/*
 * Builds vertex and index lists for the built-in shapes and for triangle mesh assets. Flat shapes
 * are made of Face quads and round ones come from Lathe, which sweeps a ring function around Y,
 * with Disc closing the cylinder's ends. Each helper appends to the same MeshData, offsetting its
 * indices by the vertices already there, so shapes can be combined. Triangles are listed clockwise
 * seen from their front, and Bounds runs last because it needs the finished vertices.
 */
#include "platform/render/primitive_mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/physics/mesh.h"

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

void Push(MeshData& m, Vector3 p, Vector3 n, float u, float v) {
    m.vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}, {u, v}});
}

// A quad a-b-c-d, listed clockwise seen from its front.
void Face(MeshData& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 n) {
    // Taken before the pushes, so the indices refer to this quad's own corners.
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    Push(m, a, n, 0, 0);
    Push(m, b, n, 0, 1);
    Push(m, c, n, 1, 1);
    Push(m, d, n, 1, 0);
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

// The corners are not shared between faces: each needs its own normal and UVs, so the cube has 24
// vertices and 36 indices.
void Cube(MeshData& m) {
    const float h = 0.5f;
    // Each face seen from outside, corners clockwise (left-handed: x right, y up, z away).
    Face(m, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});  // front, facing -Z
    Face(m, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {0, 0, 1});       // back
    Face(m, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});       // right
    Face(m, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0});  // left
    Face(m, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});       // top
    Face(m, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});  // bottom
}

// A surface of revolution around Y: `ring(i)` gives the radius and height of ring i
// (from the bottom up) and its normal's vertical part.
template <class Ring>
void Lathe(MeshData& m, int rings, int segments, Ring ring) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (int i = 0; i <= rings; ++i) {
        float radius, y, ny, nr;
        ring(i, radius, y, nr, ny);
        // Runs to `segments` inclusive: the last column repeats the first one's position with u =
        // 1 instead of 0, so the texture does not run backwards across the seam. A sphere of 16
        // rings and 24 segments has 17 * 25 = 425 vertices.
        for (int s = 0; s <= segments; ++s) {
            const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const float cx = std::cos(a), cz = std::sin(a);
            Push(m, {radius * cx, y, radius * cz}, Vector3{nr * cx, ny, nr * cz}.normalized(),
                 static_cast<float>(s) / static_cast<float>(segments),
                 static_cast<float>(i) / static_cast<float>(rings));
        }
    }
    const auto stride = static_cast<std::uint32_t>(segments + 1);
    for (int i = 0; i < rings; ++i)
        for (int s = 0; s < segments; ++s) {
            // a is a corner on ring i and b the one straight above it on ring i + 1.
            const std::uint32_t a = base + static_cast<std::uint32_t>(i) * stride + static_cast<std::uint32_t>(s);
            const std::uint32_t b = a + stride;
            // Angle grows from +X towards +Z: seen from outside that runs right to left,
            // so going up first and then along the ring is clockwise.
            for (std::uint32_t k : {a, b + 1, a + 1, a, b, b + 1}) m.indices.push_back(k);
        }
}

// Rings and segments of the round shapes, finest first.
constexpr int kRings[kPrimitiveDetails] = {16, 10, 6};
// Entry i goes with kRings[i]. Capsule halves the ring counts, so they should stay even.
constexpr int kSegments[kPrimitiveDetails] = {24, 16, 10};

void Sphere(MeshData& m, int detail) {
    const int rings = kRings[detail];
    Lathe(m, rings, kSegments[detail], [&](int i, float& r, float& y, float& nr, float& ny) {
        // Latitude from -90 degrees at ring 0 to +90 at the last. At the poles the radius is
        // practically zero, so one triangle of each quad there has no area.
        const float phi = -kPi / 2 + kPi * static_cast<float>(i) / static_cast<float>(rings);
        r = 0.5f * std::cos(phi);
        y = 0.5f * std::sin(phi);
        nr = std::cos(phi);
        ny = std::sin(phi);
    });
}

void Capsule(MeshData& m, int detail) {
    const int cap = kRings[detail] / 2;  // rings per half sphere; the straight part is the gap between them
    // Both half spheres include the equator, hence the extra ring. With cap = 8, ring 8 is the
    // equator at y = -0.5 and ring 9 the same equator at y = 0.5, since k is 8 for both; the quads
    // between them form the straight part. The whole shape runs from y = -1 to 1.
    Lathe(m, 2 * cap + 1, kSegments[detail], [&](int i, float& r, float& y, float& nr, float& ny) {
        const bool top = i > cap;
        const int k = top ? i - 1 : i;
        const float phi = -kPi / 2 + (kPi / 2) * static_cast<float>(k) / static_cast<float>(cap);
        r = 0.5f * std::cos(phi);
        y = 0.5f * std::sin(phi) + (top ? 0.5f : -0.5f);
        nr = std::cos(phi);
        ny = std::sin(phi);
    });
}

// A fan around a centre vertex. The rim has its own vertices with a vertical normal, so the edge
// against the cylinder's side is shaded sharp.
void Disc(MeshData& m, float y, bool up, int segments) {
    const auto centre = static_cast<std::uint32_t>(m.vertices.size());
    const Vector3 n{0, up ? 1.0f : -1.0f, 0};
    Push(m, {0, y, 0}, n, 0.5f, 0.5f);
    for (int s = 0; s <= segments; ++s) {
        const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
        Push(m, {0.5f * std::cos(a), y, 0.5f * std::sin(a)}, n, 0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a));
    }
    for (int s = 0; s < segments; ++s) {
        const std::uint32_t a = centre + 1 + static_cast<std::uint32_t>(s);
        // The angle grows anticlockwise seen from above, so the upper face takes the rim backwards
        // to be clockwise, and the lower face takes it forwards.
        if (up)
            for (std::uint32_t k : {centre, a + 1, a}) m.indices.push_back(k);
        else
            for (std::uint32_t k : {centre, a, a + 1}) m.indices.push_back(k);
    }
}

void Cylinder(MeshData& m) {
    Lathe(m, 1, 24, [](int i, float& r, float& y, float& nr, float& ny) {
        r = 0.5f;
        y = i == 0 ? -1.0f : 1.0f;
        nr = 1;
        ny = 0;
    });
    // The same 24 segments as the side, so the rims meet without gaps.
    Disc(m, 1, true, 24);
    Disc(m, -1, false, 24);
}

// A sphere around the middle of the bounding box. An empty mesh keeps its default bounds.
void Bounds(MeshData& m) {
    if (m.vertices.empty()) return;
    Vector3 lo{m.vertices[0].position[0], m.vertices[0].position[1], m.vertices[0].position[2]}, hi = lo;
    for (const auto& v : m.vertices) {
        lo = {std::min(lo.x, v.position[0]), std::min(lo.y, v.position[1]), std::min(lo.z, v.position[2])};
        hi = {std::max(hi.x, v.position[0]), std::max(hi.y, v.position[1]), std::max(hi.z, v.position[2])};
    }
    m.boundsCenter = (lo + hi) * 0.5f;
    // The radius reaches the farthest vertex rather than the box's corner: for the sphere that is
    // 0.5 instead of 0.87, so culling is tighter.
    float r2 = 0;
    for (const auto& v : m.vertices) {
        const Vector3 d = Vector3{v.position[0], v.position[1], v.position[2]} - m.boundsCenter;
        r2 = std::max(r2, d.sqrMagnitude());
    }
    m.boundsRadius = std::sqrt(r2);
}

}  // namespace

// An out-of-range detail is clamped, and shapes without details ignore it. None gives an empty
// mesh.
MeshData BuildPrimitive(PrimitiveType type, int detail) {
    detail = std::clamp(detail, 0, kPrimitiveDetails - 1);
    MeshData m;
    switch (type) {
        case PrimitiveType::None: break;
        case PrimitiveType::Cube: Cube(m); break;
        case PrimitiveType::Sphere: Sphere(m, detail); break;
        case PrimitiveType::Capsule: Capsule(m, detail); break;
        case PrimitiveType::Cylinder: Cylinder(m); break;
        // 10 by 10 units, facing up, as a single quad.
        case PrimitiveType::Plane: Face(m, {-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, {0, 1, 0}); break;
        case PrimitiveType::Quad:
            Face(m, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0, -1});
            break;
    }
    Bounds(m);
    return m;
}

// Gives each triangle three vertices of its own, so it can have a flat normal; 12 triangles become
// 36 vertices.
MeshData BuildFromMesh(const Mesh& mesh) {
    MeshData m;
    const int count = static_cast<int>(mesh.vertices.size());
    // Written as t + 2 < size because size - 2 would wrap around on an empty list. One or two
    // leftover indices are ignored.
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const int ia = mesh.indices[t], ib = mesh.indices[t + 1], ic = mesh.indices[t + 2];
        // A triangle with an index outside the vertex list is skipped and the rest are kept.
        if (ia < 0 || ib < 0 || ic < 0 || ia >= count || ib >= count || ic >= count) continue;
        const Vector3 a = mesh.vertices[static_cast<std::size_t>(ia)], b = mesh.vertices[static_cast<std::size_t>(ib)],
                      c = mesh.vertices[static_cast<std::size_t>(ic)];
        // Points to the side from which a, b, c run clockwise: (0,0,0), (0,1,0), (1,1,0) gives
        // (0,0,-1), as in Quad.
        const Vector3 n = Vector3::Cross(b - a, c - a).normalized();
        const auto base = static_cast<std::uint32_t>(m.vertices.size());
        // The source supplies only positions here, so every triangle gets the same three UV
        // corners.
        Push(m, a, n, 0, 0);
        Push(m, b, n, 0, 1);
        Push(m, c, n, 1, 1);
        for (std::uint32_t k = 0; k < 3; ++k) m.indices.push_back(base + k);
    }
    Bounds(m);
    return m;
}

}  // namespace engine
