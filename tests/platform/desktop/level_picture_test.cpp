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
#include "input/input_config_startup.h"
#include "platform/camera/camera.h"
#include "platform/core/game_object.h"
#include "platform/core/runtime.h"
#include "platform/core/transform.h"
#include "platform/devices/device_input.h"
#include "platform/devices/key_code.h"
#include "platform/fx/particle_system.h"
#include "platform/math/quaternion.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/png_writer.h"
#include "platform/scene_io/content_library.h"
#include "platform/scene_io/type_registry.h"
#include "platform/store/prefs_store.h"
#include "weapons/weapon_reload_system.h"

namespace engine::test {
namespace {

const std::filesystem::path kLevelReference = std::filesystem::path(CRYPTSHOT_DESKTOP_TEST_DIR) / "reference_level.png";
constexpr double kLevelPixelShare = 0.015;

class LevelPictureTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        if (IsSkipped()) return;
        RegisterAllTypes(TypeRegistry::Instance());
        std::vector<std::string> errors;
        ASSERT_TRUE(ContentLibrary::Mount(runtime(), CRYPTSHOT_CONTENT_DIR, errors)) << errors.front();
        // The game's one input manager, as main() makes it before the first scene.
        ASSERT_TRUE(StartGameInput(runtime()));
        runtime().prefs().SetInt("LevelID", 0);
        runtime().prefs().SetInt("LevelNum", 1);
        runtime().prefs().SetInt("CarID", 3);
        runtime().prefs().SetInt("TutorialAlreadyShown", 1);
        ASSERT_TRUE(runtime().LoadSceneNow(runtime().SceneIndex("Level")));
    }

    std::vector<std::uint8_t> Picture() {
        frontEnd().DrawOffscreen(320, 240, frameTime);
        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(frontEnd().ReadPixels(rgba, w, h));
        return rgba;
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
        ASSERT_TRUE(WritePng(kLevelReference, picture, w, h, error)) << error;
        GTEST_SKIP() << "wrote " << kLevelReference;
    }
    std::vector<std::uint8_t> reference;
    ASSERT_TRUE(ReadPng(kLevelReference, reference, w, h, error)) << error;
    const double share = DifferentShare(picture, reference);
    if (share > kLevelPixelShare)
        WritePng(std::filesystem::path(::testing::TempDir()) / "level_drawn.png", picture, 320, 240, error);
    EXPECT_LE(share, kLevelPixelShare) << "the drawn picture is in " << ::testing::TempDir() << "level_drawn.png";
}

TEST_F(LevelPictureTest, ShotsAtASkullCoverASmallPartOfTheView) {
    // The rig's own view, the gun held down at the middle skull of level 1 for a second:
    // whatever the effects add (the shots' flashes, sparks, chips, dust and holes, with the
    // torches' flames and the contact shadows) covers at most 1 % of it.
    Step(30);
    runtime().devices().SetCursorLocked(true);
    runtime().devices().QueueAxis("mouse_axis_1", -2.5f, -2.5f);  // down onto the skull
    Step();
    runtime().devices().QueueAxis("mouse_axis_1", 0, 0);
    runtime().devices().QueueKey(KeyCode::Mouse0, true);
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        const std::vector<std::uint8_t> with = Picture();
        frontEnd().renderer().SetParticlesShown(false);
        const std::vector<std::uint8_t> without = Picture();
        frontEnd().renderer().SetParticlesShown(true);
        EXPECT_LE(DifferentShare(with, without), 0.01) << "frame " << frame;
    }
    const GameObject* gun = runtime().FindByPath("GunRig3/FPSCamera/OssuaryRifle");
    ASSERT_NE(gun, nullptr);
    EXPECT_LE(gun->GetComponent<Halberd::WeaponReloadSystem>()->bulletCount, 30 - 6) << "the gun fired";
}

}  // namespace
}  // namespace engine::test
