// World-space canvases seen through the main camera, headless: the camera at the
// origin looks along +Z with a 90-degree lens on a 1280 x 720 screen, so one metre two
// metres ahead covers 180 pixels.

#include <gtest/gtest.h>

#include "platform/camera/camera.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/devices/device_input.h"
#include "platform/math/rect.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_service.h"
#include "support/runtime_fixture.h"

namespace engine::test {
namespace {

class WorldCanvasTest : public RuntimeFixture {
protected:
    void SetUp() override {
        auto* camera = MakeWith<Camera>("Eye");
        camera->gameObject().SetTag("MainCamera");
        camera->SetFieldOfView(90);
        ui().SetScreenSize({1280, 720});
    }
    UiService& ui() { return UiService::Of(runtime()); }

    // A 100 x 20 bar at one centimetre a unit: a metre by twenty centimetres.
    RectTransform* Bar(const char* name, Vector3 at) {
        GameObject* o = Make(name);
        o->transform().SetPosition(at);
        o->transform().SetLocalScale({0.01f, 0.01f, 0.01f});
        o->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
        auto* rt = o->AddComponent<RectTransform>();
        rt->sizeDelta = {100, 20};
        return rt;
    }
};

void ExpectRect(const Rect* r, float x, float y, float w, float h) {
    ASSERT_NE(r, nullptr);
    EXPECT_NEAR(r->x, x, 1e-2f);
    EXPECT_NEAR(r->y, y, 1e-2f);
    EXPECT_NEAR(r->width, w, 1e-2f);
    EXPECT_NEAR(r->height, h, 1e-2f);
}

TEST_F(WorldCanvasTest, ACanvasAheadIsDrawnWhereAndAsLargeAsTheCameraSeesIt) {
    auto* far = Bar("Far", {1, 0.5f, 2});
    // Its fill stretched over the bar, less a margin of 10 units each side.
    auto* fill = MakeWith<RectTransform>("Fill", &far->gameObject());
    fill->anchorMin = {0, 0};
    fill->anchorMax = {1, 1};
    fill->sizeDelta = {-20, 0};
    auto* near = Bar("Near", {0, 0, 1});
    near->pivot = {0.5f, 0};  // standing on its point
    // A screen-space canvas made before them is still drawn over them.
    GameObject* hud = Make("Hud");
    hud->AddComponent<Canvas>();
    Step();
    ExpectRect(ui().RectOf(far->gameObject()), 820 - 90, 450 - 18, 180, 36);
    ExpectRect(ui().RectOf(fill->gameObject()), 820 - 90 + 18, 450 - 18, 144, 36);
    ExpectRect(ui().RectOf(near->gameObject()), 640 - 180, 360, 360, 72);
    // Drawn in list order: the far bar and its fill, the near bar, then the screen's UI.
    const auto& nodes = ui().nodes();
    ASSERT_EQ(nodes.size(), 4u);
    EXPECT_EQ(ui().worldNodeCount(), 3u);
    EXPECT_EQ(nodes[0].object, &far->gameObject());
    EXPECT_EQ(nodes[1].object, &fill->gameObject());
    EXPECT_EQ(nodes[2].object, &near->gameObject());
    EXPECT_EQ(nodes[3].object, hud);
    EXPECT_TRUE(nodes[0].world);
    EXPECT_FALSE(nodes[3].world);
    EXPECT_NEAR(nodes[0].scale, 1.8f, 1e-4f);

    // Walking up to the far bar: it grows, and now comes after the other.
    far->transform().SetPosition({1, 0.5f, 0.5f});
    Step();
    ExpectRect(ui().RectOf(far->gameObject()), 640 + 720 - 360, 360 + 360 - 72, 720, 144);
    EXPECT_EQ(ui().nodes()[0].object, &near->gameObject());
}

TEST_F(WorldCanvasTest, NotDrawnBehindTheCameraOutOfViewOrHidden) {
    auto* bar = Bar("Bar", {0, 0, 2});
    auto* fill = MakeWith<RectTransform>("Fill", &bar->gameObject());
    Step();
    ASSERT_NE(ui().RectOf(bar->gameObject()), nullptr);
    struct Case {
        Vector3 at;
        const char* where;
    };
    for (const Case& c : {Case{{0, 0, -2}, "behind"}, Case{{0, 0, 0.1f}, "nearer than the near plane"},
                          Case{{0, 0, 2000}, "beyond the far plane"}, Case{{4.5f, 0, 2}, "off to the right"},
                          Case{{0, -2.3f, 2}, "below the view"}}) {
        bar->transform().SetPosition(c.at);
        Step();
        EXPECT_EQ(ui().RectOf(bar->gameObject()), nullptr) << c.where;
        EXPECT_EQ(ui().worldNodeCount(), 0u) << c.where;
    }
    // Partly on screen still shows.
    bar->transform().SetPosition({3.5f, 0, 2});
    Step();
    EXPECT_NE(ui().RectOf(bar->gameObject()), nullptr);

    bar->transform().SetPosition({0, 0, 2});
    fill->gameObject().SetActive(false);
    Step();
    EXPECT_NE(ui().RectOf(bar->gameObject()), nullptr);
    EXPECT_EQ(ui().RectOf(fill->gameObject()), nullptr);
    bar->gameObject().SetActive(false);
    Step();
    EXPECT_TRUE(ui().nodes().empty());
    // Shown again after a hit: back in place.
    bar->gameObject().SetActive(true);
    Step();
    ExpectRect(ui().RectOf(bar->gameObject()), 640 - 90, 360 - 18, 180, 36);
    // With no main camera there is nowhere to see it from.
    Camera::Main(runtime())->gameObject().SetActive(false);
    Step();
    EXPECT_TRUE(ui().nodes().empty());
}

TEST_F(WorldCanvasTest, TheWorldsBarsTakeNoPointer) {
    auto* bar = Bar("Bar", {0, 0, 2});
    auto* slider = bar->gameObject().AddComponent<Slider>();
    slider->SetValueWithoutNotify(1);
    Step();
    feeder().Pointer({560, 360});
    feeder().KeyDown(KeyCode::Mouse0);
    Step();
    EXPECT_FALSE(ui().pointerOverControl());
    EXPECT_EQ(ui().pressed(), nullptr);
    EXPECT_FLOAT_EQ(slider->value(), 1);
}

}  // namespace
}  // namespace engine::test
