// Materials' textures as drawn: a made pattern and a PNG under the content folder show
// on the surface, and a texture that cannot be used is said in the log and left out.

#include <filesystem>
#include <memory>
#include <vector>

#include "desktop_fixture.h"
#include "platform/camera/camera.h"
#include "platform/core/game_object.h"
#include "platform/math/quaternion.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/png_writer.h"

namespace engine::test {
namespace {

class MaterialTextureTest : public DesktopTest {
protected:
    MaterialTextureTest() { viewWidth = viewHeight = 64; }
    // A 10 x 10 m plane filling a 64 x 64 view from above, unlit so texels show as they are.
    std::shared_ptr<Material> Floor() {
        auto m = std::make_shared<Material>();
        m->unlit = true;
        GameObject* eye = Make("Eye");
        eye->SetTag("MainCamera");
        eye->transform().SetPosition({0, 4, 0});
        eye->transform().SetRotation(Quaternion::Euler(90, 0, 0));
        eye->AddComponent<Camera>()->SetFieldOfView(60);
        auto* floor = MakeWith<MeshRenderer>("Floor");
        floor->primitive = PrimitiveType::Plane;
        floor->material = m;
        return m;
    }
    // How many pixels have a red channel below and above the middle.
    static std::pair<int, int> DarkAndLight(const std::vector<std::uint8_t>& rgba) {
        int dark = 0, light = 0;
        for (std::size_t i = 0; i < rgba.size(); i += 4) (rgba[i] < 128 ? dark : light)++;
        return {dark, light};
    }
};

TEST_F(MaterialTextureTest, APatternRepeatsOverTheSurfaceByTileSize) {
    auto m = Floor();
    auto [dark, light] = DarkAndLight(Draw());
    EXPECT_EQ(dark, 0);  // white, untextured
    m->pattern = TexturePattern::Checker;
    m->patternColor = {0, 0, 0, 1};
    m->tileSize = 1;  // a black and a white square every half metre
    std::tie(dark, light) = DarkAndLight(Draw());
    EXPECT_GT(dark, 64 * 64 / 3);
    EXPECT_GT(light, 64 * 64 / 3);
    // Squares half a metre across, seen from 4 m through 60 degrees: about 7 pixels each,
    // so a row of the picture changes colour every few pixels.
    const std::vector<std::uint8_t> picture = Draw();
    int changes = 0;
    for (int x = 1; x < 64; ++x)
        changes += (picture[(32 * 64 + x) * 4] < 128) != (picture[(32 * 64 + x - 1) * 4] < 128);
    EXPECT_GE(changes, 6);
    EXPECT_LE(changes, 12);
}

TEST_F(MaterialTextureTest, APngUnderTheContentFolderIsDrawnAndOneOutsideItIsRefused) {
    const std::filesystem::path content = std::filesystem::path(::testing::TempDir()) / "texture_content";
    std::filesystem::create_directories(content / "textures");
    std::vector<std::uint8_t> green(8 * 8 * 4, 0);
    for (std::size_t i = 0; i < green.size(); i += 4) green[i + 1] = green[i + 3] = 255;
    std::string error;
    ASSERT_TRUE(WritePng(content / "textures" / "moss.png", green, 8, 8, error)) << error;
    runtime().application().SetContentPath(content);

    auto m = Floor();
    m->name = "Moss";
    m->texture = "textures/moss.png";
    std::vector<std::uint8_t> picture = Draw();
    EXPECT_LT(picture[(32 * 64 + 32) * 4], 10);
    EXPECT_GT(picture[(32 * 64 + 32) * 4 + 1], 245);

    m->texture = "../texture_content/textures/moss.png";
    picture = Draw();
    EXPECT_GT(picture[(32 * 64 + 32) * 4], 245);  // drawn white, untextured
    EXPECT_TRUE(logs().Contains(LogLevel::Warning, "material Moss, texture \"../texture_content/textures/moss.png\""));
    EXPECT_TRUE(logs().Contains(LogLevel::Warning, "outside the content folder"));
    const std::size_t warnings = logs().Count(LogLevel::Warning);
    Draw();
    EXPECT_EQ(logs().Count(LogLevel::Warning), warnings);  // said once

    m->texture = "textures/missing.png";
    Draw();
    EXPECT_TRUE(logs().Contains(LogLevel::Warning, "textures/missing.png"));
}

}  // namespace
}  // namespace engine::test
