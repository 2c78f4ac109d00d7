/*
 * Checks the camera's lens limits, how the main camera is chosen, conversions between world,
 * viewport and screen points, and access to the lens through the type registry. Viewport
 * coordinates run from 0 to 1 and screen coordinates from 0 to the pixel size; in both, z carries
 * the depth in front of the camera. The conversion test sets the screen size and field of view
 * first, since its expected points follow from them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/camera/camera.h"
#include "platform/camera/register_camera_types.h"
#include "platform/math/quaternion.h"
#include "platform/scene_io/load_context.h"
#include "platform/scene_io/type_registry.h"
#include "support/runtime_fixture.h"

namespace engine::test {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public RuntimeFixture {
protected:
    Camera* MakeCamera(const char* name, const char* tag = "Untagged") {
        auto* camera = MakeWith<Camera>(name);
        camera->gameObject().SetTag(tag);
        return camera;
    }
};

TEST_F(CameraTest, TheLensKeepsSaneValues) {
    auto* camera = MakeCamera("Eye");
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 60);
    EXPECT_FLOAT_EQ(camera->nearClipPlane(), 0.3f);
    EXPECT_FLOAT_EQ(camera->farClipPlane(), 1000);
    camera->SetFieldOfView(63);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 63);
    camera->SetFieldOfView(500);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 179);
    // The other end of the range: a negative angle must still leave a positive field of view.
    camera->SetFieldOfView(-3);
    EXPECT_GT(camera->fieldOfView(), 0);
    // 0.1 is nearer than the near plane at 0.3, so the far plane must be kept beyond it; otherwise
    // the view would have no depth.
    camera->SetFarClipPlane(0.1f);
    EXPECT_GT(camera->farClipPlane(), camera->nearClipPlane());
}

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledOneTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    auto* other = MakeCamera("Overview");
    auto* first = MakeCamera("First", "MainCamera");
    auto* second = MakeCamera("Second", "MainCamera");
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    first->SetEnabled(true);
    first->gameObject().SetActive(false);
    // With two cameras tagged MainCamera, switching off the component or its object passes the
    // role to the next one.
    EXPECT_EQ(Camera::Main(runtime()), second);

    other->SetDepth(5);
    second->SetDepth(-1);
    std::vector<Camera*> cameras;
    Camera::AllCameras(runtime(), cameras);
    // Sorted by depth, lowest first, so second at -1 comes before other at 5 although it was made
    // later. The first camera is missing because its object is inactive.
    EXPECT_EQ(cameras, (std::vector<Camera*>{second, other}));
}

TEST_F(CameraTest, ConvertsPointsForTheScreenSize) {
    // Twice as wide as high, which gives the aspect of 2 used in the points below.
    runtime().application().SetScreenSize(200, 100);
    auto* camera = MakeCamera("Eye", "MainCamera");
    camera->SetFieldOfView(90);  // tan(45°) = 1: at depth 10 the view is 10 up and 20 across
    EXPECT_EQ(camera->pixelWidth(), 200);
    EXPECT_FLOAT_EQ(camera->aspect(), 2);
    camera->transform().SetPosition({1, 2, 3});

    ExpectNear(camera->WorldToScreenPoint({1, 2, 13}), {100, 50, 10});
    // 20 to the right and 10 up at depth 10 is exactly the top right corner, (1, 1). The same
    // distances left and down give screen (0, 0).
    ExpectNear(camera->WorldToViewportPoint({21, 12, 13}), {1, 1, 10});
    ExpectNear(camera->WorldToScreenPoint({-19, -8, 13}), {0, 0, 10});
    // Pixel (150, 75) is halfway from the centre to the right and top edges. At depth 4 the view
    // reaches 8 across and 4 up, so the point lies 4 right, 2 up and 4 ahead of the camera.
    ExpectNear(camera->ScreenToWorldPoint({150, 75, 4}), {1 + 4, 2 + 2, 3 + 4});
    ExpectNear(camera->ViewportToScreenPoint({0.5f, 0.25f, 7}), {100, 25, 7});
    ExpectNear(camera->ScreenToViewportPoint({100, 25, 7}), {0.5f, 0.25f, 7});

    // Turned to look along +X, the screen's right is world -Z.
    camera->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    ExpectNear(camera->WorldToScreenPoint({11, 2, 3}), {100, 50, 10});
    // 20 toward -Z is now 20 to the right at depth 10, so the point lands on the right edge at mid
    // height.
    ExpectNear(camera->WorldToViewportPoint({11, 2, -17}), {1, 0.5f, 10});
    // The depth in z is what makes the way back possible; x and y alone would fix only a
    // direction.
    const Vector3 back = camera->ViewportToWorldPoint(camera->WorldToViewportPoint({6, -1, 0.5f}));
    ExpectNear(back, {6, -1, 0.5f});

    const Ray centre = camera->ScreenPointToRay({100, 50, 0});
    // Rays start on the near plane, 0.3 ahead of the camera along +X, not at the camera itself.
    ExpectNear(centre.origin, {1 + 0.3f, 2, 3});
    ExpectNear(centre.direction, {1, 0, 0});
    const Ray corner = camera->ViewportPointToRay({1, 1, 0});
    // One step ahead along +X goes with 1 up and 2 to the right, and right is -Z here, hence (1,
    // 1, -2) before normalizing.
    ExpectNear(corner.direction, Vector3{1, 1, -2}.normalized());
}

TEST_F(CameraTest, ScenesAndScriptsReachTheLens) {
    TypeRegistry registry;
    RegisterCameraTypes(registry);
    const TypeInfo* type = registry.Find("Camera");
    ASSERT_NE(type, nullptr);
    auto* camera = MakeCamera("Eye");
    LoadContext context(runtime());
    for (const char* name : {"fieldOfView", "nearClipPlane", "farClipPlane", "depth", "backgroundColor"}) {
        const FieldInfo* field = type->FindField(name);
        ASSERT_TRUE(field && !field->readOnly) << name;
    }
    // The setter takes a whole number from JSON, and the getter gives the value back as a float.
    type->FindField("fieldOfView")->set(camera, Json(75), context);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 75);
    EXPECT_EQ(type->FindField("fieldOfView")->get(camera), Json(75.0f));
    // The aspect follows from the screen size, so it is exposed for reading only.
    EXPECT_TRUE(type->FindField("aspect")->readOnly);
    for (const char* name :
         {"WorldToScreenPoint", "ScreenToWorldPoint", "WorldToViewportPoint", "ViewportToWorldPoint"})
        EXPECT_FALSE(type->FindOperations(name).empty()) << name;
}

}  // namespace
}  // namespace engine::test
