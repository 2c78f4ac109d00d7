// How the surfaces are put on screen: repeated meshes of one material share a draw,
// and a material below full alpha is blended over what is behind it.

#include <array>
#include <memory>
#include <vector>

#include "desktop_fixture.h"
#include "platform/camera/camera.h"
#include "platform/core/game_object.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"

namespace engine::test {
namespace {

class SurfaceBatchTest : public DesktopTest {
protected:
    // Set in the constructor so that the size is in place before SetUp runs.
    SurfaceBatchTest() { viewWidth = viewHeight = 64; }
    void SetUp() override {
        DesktopTest::SetUp();
        // A skip inside the base SetUp returns only from that function, so this one has to stop by
        // itself before it makes objects.
        if (IsSkipped()) return;
        GameObject* eye = Make("Eye");
        eye->SetTag("MainCamera");
        eye->AddComponent<Camera>()->SetBackgroundColor({0, 0, 0, 1});
    }
    static std::shared_ptr<Material> Paint(Color c) {
        auto m = std::make_shared<Material>();
        m->color = c;
        // Unlit, so the pixel checks see the material's own colour without shading.
        m->unlit = true;
        return m;
    }
    MeshRenderer* Cube(Vector3 at, std::shared_ptr<Material> m, PrimitiveType type = PrimitiveType::Cube) {
        auto* r = MakeWith<MeshRenderer>("Shape");
        r->primitive = type;
        r->material = std::move(m);
        r->transform().SetPosition(at);
        return r;
    }
    // The middle pixel's red, green and blue.
    std::array<int, 3> Middle() {
        const std::vector<std::uint8_t> rgba = Draw();
        // Pixel (32, 32) of the 64 x 64 picture, at byte 8320.
        const std::uint8_t* p = &rgba[(32 * 64 + 32) * 4];
        return {p[0], p[1], p[2]};
    }
};

TEST_F(SurfaceBatchTest, RepeatedMeshesOfOneMaterialShareOneDraw) {
    auto stone = Paint({0.5f, 0.5f, 0.5f, 1});
    for (int i = 0; i < 30; ++i) Cube({-1.5f + 0.1f * static_cast<float>(i), 0, 8}, stone);
    Draw();
    // The reference is read again after the second Draw and then shows that frame's numbers.
    const RenderStats& stats = frontEnd().renderer().stats();
    EXPECT_EQ(stats.surfaces, 30);
    EXPECT_EQ(stats.drawCalls, 1);
    Cube({0, 1, 8}, Paint({1, 0, 0, 1}));
    Cube({0, -1, 8}, stone, PrimitiveType::Sphere);
    Draw();
    EXPECT_EQ(stats.surfaces, 32);
    // The 30 stone cubes are one draw, the red cube a second and the stone sphere a third: sharing
    // needs the same mesh and the same material.
    EXPECT_EQ(stats.drawCalls, 3);  // another material, another mesh
}

TEST_F(SurfaceBatchTest, AMaterialBelowFullAlphaIsBlendedOverWhatIsBehind) {
    Cube({0, 0, 6}, Paint({0, 0, 1, 1}));
    auto glass = Paint({1, 0, 0, 0.5f});
    Cube({0, 0, 4}, glass, PrimitiveType::Quad);
    // Half of the red quad and half of the blue cube behind it give 127.5 in each channel.
    std::array<int, 3> p = Middle();
    EXPECT_NEAR(p[0], 128, 4);
    EXPECT_NEAR(p[2], 128, 4);
    // The quad holds this same material, so the edit shows in the next draw: now opaque, it hides
    // the blue.
    glass->color.a = 1;
    p = Middle();
    EXPECT_GT(p[0], 250);
    EXPECT_LT(p[2], 5);
}

}  // namespace
}  // namespace engine::test
