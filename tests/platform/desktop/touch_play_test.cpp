// Level 1 of the real game won with fingers alone on a phone-sized window (2400 x 1080),
// through SDL's finger events, the desktop's devices and the rig's on-screen controls:
// the stick walks, a finger on the right half aims at each skull, the fire button breaks
// it. The controls come up with the first touch and step aside for a key.

#include <SDL2/SDL.h>

#include <cmath>

#include "app/register_all_types.h"
#include "desktop_fixture.h"
#include "input/input_config_startup.h"
#include "input/input_manager.h"
#include "input/u_input.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"
#include "platform/scene_io/content_library.h"
#include "platform/scene_io/type_registry.h"
#include "platform/touch/on_screen_button.h"
#include "platform/touch/on_screen_controls_service.h"
#include "platform/touch/on_screen_look_pad.h"
#include "platform/touch/on_screen_stick.h"

#ifndef CRYPTSHOT_CONTENT_DIR
#error "the test needs the content folder"
#endif

namespace engine::test {
namespace {

constexpr int kWidth = 2400, kHeight = 1080;

class TouchPlayTest : public DesktopTest {
protected:
    void SetUp() override {
        windowWidth = kWidth;
        windowHeight = kHeight;
        DesktopTest::SetUp();
        if (IsSkipped()) return;
        RegisterAllTypes(TypeRegistry::Instance());
        std::vector<std::string> errors;
        ASSERT_TRUE(ContentLibrary::Mount(runtime(), CRYPTSHOT_CONTENT_DIR, errors))
            << (errors.empty() ? "" : errors.front());
        StartGameInput(runtime());
        prefs().SetInt("LevelID", 0);
        prefs().SetInt("LevelNum", 1);
        prefs().SetInt("CarID", 2);
        prefs().SetInt("TutorialAlreadyShown", 1);
        ASSERT_TRUE(runtime().LoadSceneNow(1));
        Frames(30);
    }
    void TearDown() override {
        UInput::ResetProcessState();
        InputManager::ResetProcessState();
        DesktopTest::TearDown();
    }

    // Frames of the window without drawing: input in, a step.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            frontEnd().PumpEvents();
            Step();
        }
    }
    // A finger event at a screen pixel (origin bottom-left, as the game counts).
    static void Finger(Uint32 type, int id, Vector2 at, Vector2 delta = {}) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = at.x / kWidth;
        e.tfinger.y = 1 - at.y / kHeight;
        e.tfinger.dx = delta.x / kWidth;
        e.tfinger.dy = -delta.y / kHeight;
        e.tfinger.pressure = 1;
        Push(e);
    }
    template <class T>
    T* Control(const char* name) {
        std::string path = "GunRig2/HUD/TouchControls/";  // appended, not a temporary: GCC 12 misreads that at -O2
        path += name;
        GameObject* o = runtime().FindByPath(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    OnScreenControlsService& controls() { return OnScreenControlsService::Of(runtime()); }

    // Turns the view onto `target` with a finger dragged on the look pad; false if it
    // could not get within `tolerance` degrees.
    bool AimAt(const Transform& camera, Vector3 target, float tolerance) {
        const float perPixel = 2 * Control<OnScreenLookPad>("Look")->sensitivity;  // degrees: the rig's 2 a unit
        Vector2 at{1500, 500};
        Finger(SDL_FINGERDOWN, 2, at);
        Frames(1);
        bool aimed = false;
        for (int frame = 0; frame < 240 && !aimed; ++frame) {
            const Vector3 to = target - camera.position();
            const Vector3 forward = camera.forward();
            const float yaw = Mathf::DeltaAngle(std::atan2(forward.x, forward.z) * Mathf::Rad2Deg,
                                                std::atan2(to.x, to.z) * Mathf::Rad2Deg);
            const float pitch = std::atan2(to.y, std::hypot(to.x, to.z)) * Mathf::Rad2Deg -
                                std::atan2(forward.y, std::hypot(forward.x, forward.z)) * Mathf::Rad2Deg;
            aimed = std::abs(yaw) < tolerance && std::abs(pitch) < tolerance;
            // Half the way each frame: the game sees a move two frames after the finger.
            const Vector2 move{Mathf::Clamp(0.5f * yaw / perPixel, -40.0f, 40.0f),
                               Mathf::Clamp(0.5f * pitch / perPixel, -40.0f, 40.0f)};
            at += move;
            Finger(SDL_FINGERMOTION, 2, at, move);
            Frames(1);
        }
        Finger(SDL_FINGERUP, 2, at);
        Frames(3);
        return aimed;
    }
};

TEST_F(TouchPlayTest, LevelOneIsWonWithFingersAlone) {
    auto* fire = Control<OnScreenButton>("Fire");
    auto* stick = Control<OnScreenStick>("Move");
    ASSERT_TRUE(fire && stick && Control<OnScreenLookPad>("Look"));
    EXPECT_GT(controls().screenDpi(), 0.0f);
    EXPECT_FALSE(controls().shown()) << "no finger has touched yet";

    // Walk toward the skulls: the stick pushed forward for 0.6 s.
    const Vector2 centre = stick->area.center();
    Finger(SDL_FINGERDOWN, 1, centre);
    Frames(1);
    EXPECT_TRUE(controls().shown());
    Finger(SDL_FINGERMOTION, 1, centre + Vector2{0, stick->radius}, {0, stick->radius});
    Frames(36);
    Finger(SDL_FINGERUP, 1, centre + Vector2{0, stick->radius});
    Frames(30);
    const Transform& rig = runtime().FindByPath("GunRig2")->transform();
    EXPECT_GT(rig.position().z, 3.0f);

    // A key sends the controls away; the next touch brings them back.
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_w;
    Push(key);
    key.type = SDL_KEYUP;
    Push(key);
    Frames(1);
    EXPECT_FALSE(controls().shown());
    Finger(SDL_FINGERDOWN, 4, {100, 900});
    Frames(1);
    Finger(SDL_FINGERUP, 4, {100, 900});
    Frames(2);
    EXPECT_TRUE(controls().shown());

    const Transform& camera = *rig.Find("FPSCamera");
    for (const char* skull : {"Levels/Level1/Skull1", "Levels/Level1/Skull2", "Levels/Level1/Skull3"}) {
        SCOPED_TRACE(skull);
        for (int volley = 0; volley < 4 && runtime().FindByPath(skull); ++volley) {
            const Vector3 target = runtime().FindByPath(skull)->transform().position();
            ASSERT_TRUE(AimAt(camera, target, 0.7f));
            Finger(SDL_FINGERDOWN, 3, fire->area.center());
            Frames(15);
            Finger(SDL_FINGERUP, 3, fire->area.center());
            Frames(5);
        }
        EXPECT_EQ(runtime().FindByPath(skull), nullptr);
    }
    Frames(5);
    EXPECT_EQ(prefs().GetInt("LevelComplete"), 1);

    // The won level's end panel holds the pointer: the controls step aside for it.
    EXPECT_FALSE(controls().shown());
}

}  // namespace
}  // namespace engine::test
