// The real first level drawn offscreen at 320 x 240 from a fixed place, with the small
// effects of a fight in it (a muzzle flash, an impact on the floor, a skull's bone burst)
// and the torches' light, compared with the committed reference picture: a change to
// the hall, the lights, the effects or the HUD shows here.
//
// To make the reference again after a deliberate change of the picture:
//   CRYPTSHOT_UPDATE_REFERENCE=1 ctest -R desktop_tests

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/register_all_types.h"
#include "desktop_fixture.h"
#include "platform/camera/camera.h"
#include "platform/core/game_object.h"
#include "platform/core/runtime.h"
#include "platform/core/transform.h"
#include "platform/fx/particle_system.h"
#include "platform/math/quaternion.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/png_writer.h"
#include "platform/scene_io/content_library.h"
#include "platform/scene_io/type_registry.h"
#include "platform/store/prefs_store.h"

namespace engine::test {
namespace {

const std::filesystem::path kReference = std::filesystem::path(CRYPTSHOT_DESKTOP_TEST_DIR) / "reference_level.png";
constexpr int kChannelTolerance = 24;
constexpr double kPixelShare = 0.015;

double DifferentShare(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    if (a.size() != b.size() || a.empty()) return 1;
    std::size_t different = 0;
    for (std::size_t i = 0; i < a.size(); i += 4)
        for (std::size_t c = 0; c < 3; ++c)
            if (std::abs(int(a[i + c]) - int(b[i + c])) > kChannelTolerance) {
                ++different;
                break;
            }
    return static_cast<double>(different) / static_cast<double>(a.size() / 4);
}

class LevelPictureTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        if (IsSkipped()) return;
        RegisterAllTypes(TypeRegistry::Instance());
        std::vector<std::string> errors;
        ASSERT_TRUE(ContentLibrary::Mount(runtime(), CRYPTSHOT_CONTENT_DIR, errors)) << errors.front();
        runtime().prefs().SetInt("LevelID", 0);
        runtime().prefs().SetInt("LevelNum", 1);
        runtime().prefs().SetInt("CarID", 3);
        runtime().prefs().SetInt("TutorialAlreadyShown", 1);
        ASSERT_TRUE(runtime().LoadSceneNow(runtime().SceneIndex("Level")));
    }

    GameObject* Effect(const char* name, Vector3 at, Quaternion rotation) {
        GameObject* source = runtime().FindTemplate(name);
        return source ? runtime().Instantiate(*source, at, rotation) : nullptr;
    }
};

TEST_F(LevelPictureTest, AFightInTheFirstLevelMatchesItsReferencePicture) {
    Step(30);
    // A fixed eye near the rig's, whatever the rig's camera does.
    std::vector<Camera*> cameras;
    Camera::AllCameras(runtime(), cameras);
    for (Camera* c : cameras) c->SetEnabled(false);
    GameObject* eye = Make("Eye");
    eye->SetTag("MainCamera");
    eye->transform().SetPosition({0.5f, 1.7f, 1});
    eye->transform().SetRotation(Quaternion::Euler(8, -4, 0));
    eye->AddComponent<Camera>();
    ASSERT_NE(Effect("StoneImpact", {0.6f, 0.0f, 5}, Quaternion::Euler(-90, 0, 0)), nullptr);
    ASSERT_NE(Effect("SkullEffect", {-1.5f, 1.0f, 8}, Quaternion::identity()), nullptr);
    auto* flash = MakeWith<ParticleSystem>("MuzzleFlash");
    flash->loop = false;
    flash->duration = 100;
    flash->look = ParticleLook::Flash;
    flash->count = 3;
    flash->size = 0.1f;
    flash->speed = 0;
    flash->color = {1, 0.74f, 0.4f, 0.9f};
    flash->transform().SetPosition({0.75f, 1.5f, 2});
    Step(6);  // the burst and the impact a tenth of a second in
    frontEnd().DrawOffscreen(320, 240, frameTime);
    std::vector<std::uint8_t> picture;
    int w = 0, h = 0;
    ASSERT_TRUE(frontEnd().ReadPixels(picture, w, h));
    std::string error;
    if (std::getenv("CRYPTSHOT_UPDATE_REFERENCE")) {
        ASSERT_TRUE(WritePng(kReference, picture, w, h, error)) << error;
        GTEST_SKIP() << "wrote " << kReference;
    }
    std::vector<std::uint8_t> reference;
    ASSERT_TRUE(ReadPng(kReference, reference, w, h, error)) << error;
    const double share = DifferentShare(picture, reference);
    if (share > kPixelShare)
        WritePng(std::filesystem::path(::testing::TempDir()) / "level_drawn.png", picture, 320, 240, error);
    EXPECT_LE(share, kPixelShare) << "the drawn picture is in " << ::testing::TempDir() << "level_drawn.png";
}

}  // namespace
}  // namespace engine::test
