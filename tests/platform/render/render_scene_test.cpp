// What the renderer is given, checked headless: the primitive meshes, which renderers
// are listed, which camera the frame is seen from and the scene's light settings.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/camera/camera.h"
#include "platform/core/game_object.h"
#include "platform/math/quaternion.h"
#include "platform/physics/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitive_mesh.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_world.h"
#include "support/runtime_fixture.h"

namespace engine::test {
namespace {

// These two turn the plain float arrays of a vertex into vectors, so that the tests can use vector
// arithmetic on them.
Vector3 P(const MeshVertex& v) { return {v.position[0], v.position[1], v.position[2]}; }
Vector3 N(const MeshVertex& v) { return {v.normal[0], v.normal[1], v.normal[2]}; }

TEST(PrimitiveMesh, EveryTriangleWindsClockwiseSeenFromOutside) {
    // The renderer culls the faces it sees winding the other way, so a wrong winding
    // makes a face vanish.
    for (PrimitiveType type : {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Capsule,
                               PrimitiveType::Cylinder, PrimitiveType::Plane, PrimitiveType::Quad})
        for (int detail = 0; detail < kPrimitiveDetails; ++detail) {
            const MeshData m = BuildPrimitive(type, detail);
            ASSERT_FALSE(m.indices.empty()) << static_cast<int>(type);
            // The loop below reads three indices at a time, so a count that is not a multiple of
            // three would run past the end.
            ASSERT_EQ(m.indices.size() % 3, 0u);
            int wrong = 0, checked = 0;
            for (std::size_t t = 0; t < m.indices.size(); t += 3) {
                const MeshVertex &a = m.vertices[m.indices[t]], &b = m.vertices[m.indices[t + 1]],
                                 &c = m.vertices[m.indices[t + 2]];
                // With the winding used here this cross product points out of the shape, so it
                // must agree with the vertex normals. The three are added up because on a curved
                // surface each of them leans a little differently.
                const Vector3 face = Vector3::Cross(P(b) - P(a), P(c) - P(a));
                // Where several corners fall together the triangle has next to no area, and the
                // direction of its cross product is only rounding noise.
                if (face.sqrMagnitude() < 1e-12f) continue;  // the poles' slivers
                ++checked;
                if (Vector3::Dot(face, N(a) + N(b) + N(c)) <= 0) ++wrong;
            }
            // Without this a shape whose triangles were all skipped would pass with no winding
            // checked.
            EXPECT_GT(checked, 0);
            EXPECT_EQ(wrong, 0) << "primitive " << static_cast<int>(type) << " detail " << detail;
        }
}

TEST(PrimitiveMesh, BoundsHoldTheShape) {
    struct Case {
        PrimitiveType type;
        float radius;
    };
    // Each radius is the distance to the farthest point: for the unit cube sqrt(3 * 0.25), about
    // 0.87, for the capsule half its height of 2, and for the plane the corner at (5, 0, 5), about
    // 7.07.
    for (const Case& c : {Case{PrimitiveType::Cube, std::sqrt(0.75f)}, Case{PrimitiveType::Sphere, 0.5f},
                          Case{PrimitiveType::Capsule, 1.0f}, Case{PrimitiveType::Plane, std::sqrt(50.0f)}}) {
        // A coarser mesh must still report the same radius, or culling by the finest one would not
        // fit it.
        for (int detail = 0; detail < kPrimitiveDetails; ++detail) {  // the renderer culls every detail by the finest's
            const MeshData m = BuildPrimitive(c.type, detail);
            EXPECT_NEAR(m.boundsRadius, c.radius, 1e-3f) << static_cast<int>(c.type) << " detail " << detail;
            EXPECT_NEAR(m.boundsCenter.magnitude(), 0, 1e-4f);
        }
    }
    EXPECT_TRUE(BuildPrimitive(PrimitiveType::None).vertices.empty());
    // Detail 2 must have less than a quarter of the indices that the default detail has, so that
    // switching to it really saves work.
    EXPECT_LT(BuildPrimitive(PrimitiveType::Sphere, 2).indices.size() * 4,
              BuildPrimitive(PrimitiveType::Sphere).indices.size());
}

TEST(PrimitiveMesh, MeshAssetsGetFaceNormalsAndSkipBadIndices) {
    Mesh mesh;
    mesh.vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    // The second triangle names vertex 7 where only three exist. It is dropped as a whole, which
    // leaves 3 indices instead of 6. The first has the edges (0, 1, 0) and (1, 0, 0), whose cross
    // product is (0, 0, -1), the normal expected below.
    mesh.indices = {0, 1, 2, 0, 1, 7};
    const MeshData m = BuildFromMesh(mesh);
    ASSERT_EQ(m.indices.size(), 3u);
    EXPECT_EQ(N(m.vertices[0]), (Vector3{0, 0, -1}));  // facing a camera that looks down +Z
}

class RenderWorldTest : public RuntimeFixture {};

TEST_F(RenderWorldTest, RenderersAreListedWhileEnabledAndShown) {
    auto* a = MakeWith<MeshRenderer>("A");
    auto* b = MakeWith<MeshRenderer>("B");
    // Both renderers exist before the test first asks for the world, and they are listed all the
    // same.
    RenderWorld& world = RenderWorld::Of(runtime());
    EXPECT_EQ(world.renderers().size(), 2u);
    b->gameObject().SetActive(false);
    EXPECT_EQ(world.renderers(), (std::vector<MeshRenderer*>{a}));
    a->SetEnabled(false);
    EXPECT_TRUE(world.renderers().empty());
    // Shown again first, so that the renderer is back in the list and it is the destruction, not
    // the hiding, that takes it out. It must go at once, or the list would keep a dangling
    // pointer.
    b->gameObject().SetActive(true);
    runtime().DestroyImmediate(&b->gameObject());
    EXPECT_TRUE(world.renderers().empty());
}

// Adds better sources of a view one after the other and asks again after each: the default place,
// the object tagged as player, a camera below it, and last a camera with the main tag. The view is
// held as a copy, so it has to be fetched anew after every change.
TEST_F(RenderWorldTest, TheMainCameraGivesTheView) {
    RenderWorld& world = RenderWorld::Of(runtime());
    // Nothing to see from: the default place, the scene's clear colour.
    auto* settings = MakeWith<RenderSettings>("Lighting");
    settings->clearColor = {0.1f, 0.2f, 0.3f, 1};
    CameraView view = world.MainView();
    EXPECT_EQ(view.position, (Vector3{0, 1.6f, -6}));
    EXPECT_FLOAT_EQ(view.clearColor.g, 0.2f);
    // The player's rig, before it carries a camera.
    GameObject* rig = Make("Rig");
    rig->SetTag("Player3");
    rig->transform().SetPosition({1, 2, 3});
    EXPECT_EQ(world.MainView().position, (Vector3{1, 2, 3}));
    // A camera on the rig that nobody tagged: the rig still sees through it.
    GameObject* head = Make("Head", rig);
    // Local to the rig at (1, 2, 3), so the eye height of 1.6 gives 3.6 in the world.
    head->transform().SetLocalPosition({0, 1.6f, 0});
    head->AddComponent<Camera>()->SetFieldOfView(50);
    view = world.MainView();
    EXPECT_EQ(view.position, (Vector3{1, 3.6f, 3}));
    EXPECT_FLOAT_EQ(view.fieldOfView, 50);
    // Removes the untagged camera at once, so that it cannot be the one the next view comes from.
    runtime().DestroyImmediate(head);
    // A camera tagged "MainCamera" brings its lens and background.
    GameObject* eye = Make("Eye", rig);
    eye->SetTag("MainCamera");
    eye->transform().SetLocalPosition({0, 1, 0});
    auto* camera = eye->AddComponent<Camera>();
    camera->SetFieldOfView(75);
    // The scene's settings are still there with a blue of 0.3, so reading 1 shows that the
    // camera's background takes precedence over them.
    camera->SetBackgroundColor({0, 0, 1, 1});
    view = world.MainView();
    EXPECT_EQ(view.position, (Vector3{1, 3, 3}));
    EXPECT_FLOAT_EQ(view.fieldOfView, 75);
    EXPECT_FLOAT_EQ(view.clearColor.b, 1);
}

TEST_F(RenderWorldTest, TheLightShinesAlongItsAngles) {
    auto* settings = MakeWith<RenderSettings>("Lighting");
    // The angles are in degrees and turn the forward axis: a pitch of 90 makes it point along -y.
    settings->lightAngles = {90, 0, 0};  // straight down
    const Vector3 d = settings->lightDirection();
    EXPECT_NEAR(d.y, -1, 1e-5f);
    EXPECT_EQ(RenderWorld::Of(runtime()).settings(), settings);
    settings->SetEnabled(false);
    // Disabled settings count as none, so whoever reads them has to be ready for a null pointer.
    EXPECT_EQ(RenderWorld::Of(runtime()).settings(), nullptr);
}

// A line drawn while the switch is off is dropped and not saved up for later: after both calls the
// list holds 1 line, not 2.
TEST_F(RenderWorldTest, DebugLinesAreKeptOnlyWhileDebugDrawingIsOn) {
    RenderWorld& world = RenderWorld::Of(runtime());
    world.DrawLine({0, 0, 0}, {1, 0, 0}, Color::white());
    EXPECT_TRUE(world.debugLines().empty());
    world.SetDebugDraw(true);
    world.DrawLine({0, 0, 0}, {1, 0, 0}, Color::white());
    EXPECT_EQ(world.debugLines().size(), 1u);
}

}  // namespace
}  // namespace engine::test
