// A small fixed scene drawn offscreen at 320 x 240 and compared with the committed
// reference picture, within a tolerance for drivers' rounding: a changed colour, a
// missing object or a moved camera fails.
//
// To make the reference again after a deliberate change of the picture:
//   CRYPTSHOT_UPDATE_REFERENCE=1 ctest -R desktop_tests

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "desktop_fixture.h"
#include "platform/camera/camera.h"
#include "platform/core/game_object.h"
#include "platform/devices/device_input.h"
#include "platform/devices/key_code.h"
#include "platform/fx/particle_system.h"
#include "platform/math/quaternion.h"
#include "platform/physics/box_collider.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/png_writer.h"
#include "platform/render/point_light.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace engine::test {
namespace {

// The comparison reads this path and an update run overwrites it, so both work on the same
// picture.
const std::filesystem::path kSceneReference = std::filesystem::path(CRYPTSHOT_DESKTOP_TEST_DIR) / "reference_scene.png";

// The share of different pixels a picture may have and still match.
constexpr double kScenePixelShare = 0.01;

// Tests here change one thing in the scene and draw again. Pictures are rows of four-byte pixels,
// the top row first, so a row number grows downward while pointer and canvas positions grow
// upward.
class RenderImageTest : public DesktopTest {
protected:
    // A new material for each call, so recolouring one shape leaves the others as they were.
    std::shared_ptr<Material> Paint(Color c) {
        auto m = std::make_shared<Material>();
        m->color = c;
        return m;
    }
    MeshRenderer* Shape(const char* name, PrimitiveType type, Vector3 at, Vector3 scale, std::shared_ptr<Material> m) {
        auto* r = MakeWith<MeshRenderer>(name);
        r->primitive = type;
        r->material = std::move(m);
        r->transform().SetPosition(at);
        r->transform().SetLocalScale(scale);
        return r;
    }
    // The eye stands at z -2, 1.6 high, tipped 15 degrees down and looking along +z. The numbers
    // in the tests below depend on this: the floor at z 2.5 is 4.5 ahead, about 19.6 degrees under
    // the horizon, and so shows just below the middle of the picture. Moving the eye needs new
    // pixel positions as well as a new reference.
    void BuildScene() {
        auto* light = MakeWith<RenderSettings>("Lighting");
        light->lightAngles = {50, -30, 0};
        GameObject* eye = Make("Eye");
        eye->SetTag("MainCamera");
        eye->transform().SetPosition({0, 1.6f, -2});
        eye->transform().SetRotation(Quaternion::Euler(15, 0, 0));
        eye->AddComponent<Camera>()->SetBackgroundColor({0.1f, 0.1f, 0.15f, 1});
        Shape("Floor", PrimitiveType::Plane, {0, 0, 4}, {1, 1, 1}, Paint({0.5f, 0.5f, 0.5f, 1}));
        cube = Shape("Cube", PrimitiveType::Cube, {-1, 0.5f, 4}, {1, 1, 1}, Paint({0.9f, 0.15f, 0.1f, 1}));
        Shape("Ball", PrimitiveType::Sphere, {1.1f, 0.6f, 4}, {1.2f, 1.2f, 1.2f}, Paint({0.15f, 0.3f, 0.9f, 1}));
        Shape("Post", PrimitiveType::Cylinder, {0, 0.75f, 6}, {0.4f, 0.75f, 0.4f}, Paint({0.9f, 0.8f, 0.3f, 1}));
        GameObject* canvas = Make("Canvas");
        // Without scaling, canvas units are screen pixels, so the panel keeps its size.
        canvas->AddComponent<Canvas>()->scaleWithScreenSize = false;
        auto* panel = Make("Panel", canvas)->AddComponent<RectTransform>();
        // With anchors and pivot at the bottom left corner, the position below is the panel's own
        // corner: it covers x 8 to 88 and y 8 to 28.
        panel->anchorMin = panel->anchorMax = panel->pivot = {0, 0};
        panel->anchoredPosition = {8, 8};
        panel->sizeDelta = {80, 20};
        auto* image = panel->gameObject().AddComponent<Image>();
        image->color = {0.2f, 0.9f, 0.3f, 1};
        image->SetFillAmount(0.75f);
    }

    // Null until BuildScene runs; kept so that a test can recolour or hide this one shape.
    MeshRenderer* cube = nullptr;
};

TEST_F(RenderImageTest, TheFixedSceneMatchesItsReferencePicture) {
    BuildScene();
    const std::vector<std::uint8_t> picture = Draw();
    std::string error;
    // Only the variable's presence is looked at, so a value of 0 also rewrites the reference.
    if (std::getenv("CRYPTSHOT_UPDATE_REFERENCE")) {
        ASSERT_TRUE(WritePng(kSceneReference, picture, 320, 240, error)) << error;
        // The skip leaves the test here, so a picture just written is not reported as a passed
        // comparison with itself.
        GTEST_SKIP() << "wrote " << kSceneReference;
    }
    std::vector<std::uint8_t> reference;
    int w = 0, h = 0;
    ASSERT_TRUE(ReadPng(kSceneReference, reference, w, h, error)) << error;
    // A wrong size ends the test before the two pictures are compared pixel by pixel.
    ASSERT_EQ(w, 320);
    ASSERT_EQ(h, 240);
    // Of the 76,800 pixels, a share of 0.01 lets 768 differ.
    const double share = DifferentShare(picture, reference);
    if (share > kScenePixelShare)
        WritePng(std::filesystem::path(::testing::TempDir()) / "scene_drawn.png", picture, 320, 240, error);
    EXPECT_LE(share, kScenePixelShare) << "the drawn picture is in " << ::testing::TempDir() << "scene_drawn.png";
}

// Guards the comparison itself: a tolerance too loose to notice one recoloured or hidden cube
// would make the reference test worthless.
TEST_F(RenderImageTest, AChangedColourOrAMissingObjectDoesNotMatch) {
    BuildScene();
    const std::vector<std::uint8_t> picture = Draw();
    EXPECT_LE(DifferentShare(picture, Draw()), kScenePixelShare);  // the same frame again matches
    cube->material = Paint({0.1f, 0.9f, 0.1f, 1});
    EXPECT_GT(DifferentShare(picture, Draw()), kScenePixelShare);
    // The cube is green by now, but the comparison is still with the first picture, where it was
    // red.
    cube->gameObject().SetActive(false);
    EXPECT_GT(DifferentShare(picture, Draw()), kScenePixelShare);
}

TEST_F(RenderImageTest, ObjectsOutsideTheViewAreCulled) {
    BuildScene();
    Draw();
    // Kept as a plain number, because the next Draw renews the stats.
    const int drawn = frontEnd().renderer().stats().drawCalls;
    // The eye is at z -2 and looks along +z, so z -20 is behind it. A count of exactly one culled
    // object also shows that the rest of the scene is within the view.
    Shape("Behind", PrimitiveType::Cube, {0, 1, -20}, {1, 1, 1}, Paint({1, 1, 1, 1}));
    Draw();
    EXPECT_EQ(frontEnd().renderer().stats().drawCalls, drawn);
    EXPECT_EQ(frontEnd().renderer().stats().culled, 1);
}

TEST_F(RenderImageTest, DebugDrawingShowsAColliderAsGreenEdgesOnlyWhileOn) {
    BuildScene();
    GameObject* crate = Make("Crate");
    crate->transform().SetPosition({0, 0.5f, 3});
    // The crate has a collider and no mesh, so debug drawing alone can make it visible.
    crate->AddComponent<BoxCollider>();
    const std::vector<std::uint8_t> off = Draw();
    EXPECT_EQ(frontEnd().renderer().stats().debugLines, 0);
    RenderWorld::Of(runtime()).SetDebugDraw(true);
    const std::vector<std::uint8_t> on = Draw();
    // A box has 12 edges, one line each.
    EXPECT_EQ(frontEnd().renderer().stats().debugLines, 12);
    EXPECT_TRUE(RenderWorld::Of(runtime()).debugLines().empty()) << "drawn lines are cleared";
    int changed = 0, green = 0;
    for (std::size_t i = 0; i + 3 < on.size(); i += 4) {
        // Only the green channel decides whether a pixel changed: from 60 to 90 counts, from 60 to
        // 80 does not.
        if (std::abs(int(on[i + 1]) - int(off[i + 1])) <= 24) continue;  // as pictures are compared
        ++changed;
        // Green has to lead both red and blue by more than 40, so a pixel that merely became
        // brighter or greyer is not counted.
        if (on[i + 1] > on[i] + 40 && on[i + 1] > on[i + 2] + 40) ++green;
    }
    EXPECT_GT(changed, 100) << "a unit box's edges two metres away";
    // A fifth of the changed pixels may miss the green test; with 200 changed, more than 160 must
    // pass.
    EXPECT_GT(green, changed * 8 / 10);
    RenderWorld::Of(runtime()).SetDebugDraw(false);
    // Much tighter than the scene's tolerance: 38 pixels at most, so a few lines left on screen
    // would fail.
    EXPECT_LE(DifferentShare(off, Draw()), 0.0005);
}

TEST_F(RenderImageTest, AMuzzleFlashCoversASmallPartOfTheView) {
    // The rig's flash at its brightest: 0.1 m across, a metre in front of the eye.
    BuildScene();
    const std::vector<std::uint8_t> before = Draw();
    auto* flash = MakeWith<ParticleSystem>("MuzzleFlash");
    // One burst without repeats, and with no speed its three particles stay where the flash is
    // placed.
    flash->loop = false;
    flash->duration = 1000;  // held near the start of its life
    flash->look = ParticleLook::Flash;
    flash->count = 3;
    flash->size = 0.1f;
    flash->speed = 0;
    flash->color = {1, 0.74f, 0.4f, 0.9f};
    flash->transform().SetPosition({0.2f, 1.5f, -1.05f});
    const std::vector<std::uint8_t> after = Draw();
    EXPECT_EQ(frontEnd().renderer().stats().particleQuads, 3);
    const double share = DifferentShare(before, after);
    // In pixels, the flash has to change more than 38 and fewer than 768.
    EXPECT_GT(share, 0.0005) << "the flash is seen";
    EXPECT_LT(share, 0.01) << "the flash covers " << share * 100 << " % of the view";
}

// The brightness of the pixel at (x, y) of a 320 x 240 picture, 0..765.
int Brightness(const std::vector<std::uint8_t>& rgba, int x, int y) {
    // Rows follow each other without padding: (160, 137) starts at byte (137 * 320 + 160) * 4 =
    // 176000. The alpha byte is left out of the sum.
    const auto at = static_cast<std::size_t>(y * 320 + x) * 4;
    return rgba[at] + rgba[at + 1] + rgba[at + 2];
}

TEST_F(RenderImageTest, AContactShadowDarkensTheFloorUnderItsObject) {
    BuildScene();
    const std::vector<std::uint8_t> before = Draw();
    auto* shadow = MakeWith<BlobShadow>("Standing");
    shadow->transform().SetPosition({0, 0, 2.5f});  // on the floor, in the middle of the view
    const std::vector<std::uint8_t> under = Draw();
    const int x = 160, y = 137;  // where the floor 4.5 m ahead of the eye is seen
    // The shadow must take away more than a quarter: a pixel of brightness 300 has to fall below
    // 225.
    EXPECT_LT(Brightness(under, x, y), Brightness(before, x, y) * 3 / 4);
    shadow->transform().SetPosition({0, 3, 2.5f});  // risen out of reach: no shadow
    EXPECT_NEAR(Brightness(Draw(), x, y), Brightness(before, x, y), 6);
}

TEST_F(RenderImageTest, APointLightBrightensWhatIsInItsReach) {
    BuildScene();
    const std::vector<std::uint8_t> before = Draw();
    auto* light = MakeWith<PointLight>("Torch");
    light->transform().SetPosition({0, 0.5f, 2.5f});
    // The floor is half a unit under the light, well inside this range.
    light->range = 2;
    const std::vector<std::uint8_t> lit = Draw();
    EXPECT_GT(Brightness(lit, 160, 137), Brightness(before, 160, 137) + 40);  // the floor under it
    EXPECT_NEAR(Brightness(lit, 300, 60), Brightness(before, 300, 60), 6);    // the far wall, out of reach
}

TEST_F(RenderImageTest, AButtonShowsThePointerOverItAndThePress) {
    GameObject* canvas = Make("Canvas");
    canvas->AddComponent<Canvas>()->scaleWithScreenSize = false;
    auto* rect = Make("Button", canvas)->AddComponent<RectTransform>();
    // The button's corner is its position, so it covers x 100 to 220 and y 100 to 140, with its
    // middle at (160, 120).
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
    rect->anchoredPosition = {100, 100};
    rect->sizeDelta = {120, 40};
    rect->gameObject().AddComponent<Button>();
    // Each call draws a new frame, which also takes in the input queued before it. The pointer's y
    // counts from the bottom and the picture's rows from the top, hence 240 - 120.
    auto middle = [this] { return Brightness(Draw(), 160, 240 - 120); };
    runtime().devices().QueuePointer({10, 10});  // away from it
    const int idle = middle();
    runtime().devices().QueuePointer({160, 120});
    const int hovered = middle();
    EXPECT_GT(hovered, idle + 20);
    // The pointer has not moved since the hover, so the press lands on the button.
    runtime().devices().QueueKey(KeyCode::Mouse0, true);
    const int pressed = middle();
    EXPECT_LT(pressed, idle);
    runtime().devices().QueueKey(KeyCode::Mouse0, false);
    // The pointer is still over the button; the return to the idle brightness therefore comes from
    // the lock, not from a move.
    runtime().devices().SetCursorLocked(true);  // mouse look: the pointer hovers nothing
    EXPECT_EQ(middle(), idle);
}

}  // namespace
}  // namespace engine::test
