/*
 * Runs small scene components through a controlled frame loop and checks what they leave on
 * transforms, images, labels, preferences and process-wide audio state. A test builds objects
 * through the fixture, sets public fields, advances with Step and reads the result. The time that
 * passes is the number of steps times frameTime, so expected values can be worked out by hand;
 * frame times are mostly binary fractions, which add up without rounding. Fields that a component
 * reads at start-up have to be set before its first frame, or before activation is released.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "decor/animation_clip_speed.h"
#include "decor/color_loader.h"
#include "decor/color_picker.h"
#include "decor/custom_buttons.h"
#include "decor/fog_change.h"
#include "decor/fps1.h"
#include "decor/menu_camera.h"
#include "decor/parallax.h"
#include "decor/partical_destroy.h"
#include "decor/rotation_spin.h"
#include "decor/rotator.h"
#include "decor/sound_manager.h"
#include "decor/t_roof1.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio_settings.h"
#include "platform/core/runtime.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/runtime_fixture.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

class DecorTest : public engine::test::RuntimeFixture {
protected:
    // The pause flag is static and outlives a single test, so it is cleared on both sides of each
    // one; otherwise a listener left paused here would change the start state of a later test.
    void SetUp() override { engine::AudioSettings::Reset(); }
    void TearDown() override {
        engine::AudioSettings::Reset();
        // This override replaces the fixture's own teardown, so the base version has to be called
        // explicitly or its cleanup would be skipped.
        RuntimeFixture::TearDown();
    }
    static float AngleBetween(const Quaternion& a, const Quaternion& b) { return Quaternion::Angle(a, b); }
};

TEST_F(DecorTest, SpinFlagsAddUpAndOppositeFlagsCancel) {
    struct Case {
        const char* what;
        bool fx, fy, fz, rx, ry, rz;
        Quaternion expected;  // after one second at 90 degrees per second
    };
    // Each set flag adds or subtracts speed on its axis: 90 degrees per second over one second
    // gives +90 for forward, -90 for reverse, and 0 when both are set.
    const Case cases[] = {
        {"forward and reverse X", true, false, false, true, false, false, Quaternion::identity()},
        {"forward and reverse Z", false, false, true, false, false, true, Quaternion::identity()},
        {"forward Y", false, true, false, false, false, false, Quaternion::Euler(0, 90, 0)},
        {"reverse Z", false, false, false, false, false, true, Quaternion::Euler(0, 0, -90)},
    };
    frameTime = 0.25f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* spin = MakeWith<RotationSpin>("Prop");
        spin->speed = 90;
        spin->ForwardX = c.fx, spin->ForwardY = c.fy, spin->ForwardZ = c.fz;
        spin->ReverseX = c.rx, spin->ReverseY = c.ry, spin->ReverseZ = c.rz;
        // Four frames of 0.25 s make up the one second that the expected rotations assume.
        Step(4);
        EXPECT_LT(AngleBetween(spin->transform().rotation(), c.expected), 0.01f);
        // Removes the finished object so that the next case starts with a single, unrotated Prop.
        runtime().DestroyImmediate(&spin->gameObject());
    }
}

TEST_F(DecorTest, RotatorTurnsByDirectionTimesSpeed) {
    frameTime = 0.125f;
    auto* rotator = MakeWith<Rotator>("Fan");
    rotator->dir = {0, 0, 1};
    Step(4);  // half a second at the default 100 degrees per second
    EXPECT_LT(AngleBetween(rotator->transform().rotation(), Quaternion::Euler(0, 0, 50)), 0.01f);
}

// The x offset is start plus speed times elapsed time, 0.25 + 0.5 * 2 = 1.25, while y is taken
// from offset unchanged.
TEST_F(DecorTest, ParallaxScrollsTheImageTextureWithGameTime) {
    frameTime = 0.125f;
    auto* background = Make("Background");
    auto* image = background->AddComponent<engine::Image>();
    auto* parallax = background->AddComponent<Parallax>();
    parallax->start = 0.25f;
    parallax->offset = {0, 0.5f};
    Step(16);  // two seconds at the default 0.5 per second
    EXPECT_FLOAT_EQ(image->textureOffset.x, 1.25f);
    EXPECT_FLOAT_EQ(image->textureOffset.y, 0.5f);
    // The offset must hold its last value at time scale 0, not jump back to start.
    runtime().time().SetTimeScale(0);
    Step(4);
    EXPECT_FLOAT_EQ(image->textureOffset.x, 1.25f) << "game time, so it stops with the game";
}

// A template because the three speed components are separate types; T needs only an anim pointer
// and an animSpeed field.
template <class T>
void ExpectClipHeld(engine::GameObject* trap, const char* clip) {
    auto* anim = trap->AddComponent<engine::Animation>();
    anim->SetClips({{"blade_col1", 1, 1}, {"blade2", 1, 1}, {"arm", 1, 1}});
    auto* speed = trap->AddComponent<T>();
    speed->anim = anim;
    speed->animSpeed = 0.4f;
    anim->Play(clip);
    // Sets a speed that is neither the default 1 nor the wanted 0.4, so the check passes only if
    // the component itself writes the speed after Play.
    anim->SetSpeed(clip, 3);
    // A free function has no access to the fixture's Step, so the frame is run through the
    // object's own runtime.
    trap->runtime().Step(1.0f / 60);
    EXPECT_FLOAT_EQ(anim->playingSpeed(), 0.4f) << clip;
    // The other two clips must still be at 1, which catches a component that changes the speed of
    // every clip.
    for (const auto& info : anim->clips())
        if (info.name != clip) {
            EXPECT_FLOAT_EQ(info.speed, 1) << info.name << " is left alone";
        }
}

TEST_F(DecorTest, EachTrapClipSpeedHoldsItsOwnClip) {
    ExpectClipHeld<AnimationClipSpeed>(Make("Blade"), "blade_col1");
    ExpectClipHeld<AnimationClipSpeed1>(Make("Blade2"), "blade2");
    ExpectClipHeld<AnimationClipSpeed2>(Make("Arm"), "arm");
}

TEST_F(DecorTest, FogIsFullySaturatedAndNeverDark) {
    for (int i = 0; i < 20; ++i) {
        // No Step follows, so the fog colour has to be in place as soon as the component has been
        // created.
        MakeWith<FogChange>("Fog");
        float h = 0, s = 0, v = 0;
        engine::Color::RGBToHSV(runtime().application().fogColor(), h, s, v);
        EXPECT_NEAR(s, 1, 1e-4f);
        // Brightness must lie in the range 0.5 to 1; the margin of 1e-4 absorbs rounding in the
        // conversion back from RGB.
        EXPECT_GE(v, 0.5f - 1e-4f);
        EXPECT_LE(v, 1 + 1e-4f);
    }
}

TEST_F(DecorTest, EffectsRemoveThemselvesAfterTheirTime) {
    frameTime = 0.125f;
    MakeWith<ParticalDestroy>("Spark");  // time 0
    auto* smoke = MakeWith<ParticalDestroy>("Smoke");
    smoke->time = 0.5f;
    Step();
    EXPECT_EQ(runtime().Find("Spark"), nullptr) << "gone at the end of its first frame";
    // Half a second is four frames of 0.125 s counted from the first frame, so Smoke survives four
    // steps in all and is gone after the fifth.
    Step(3);
    EXPECT_NE(runtime().Find("Smoke"), nullptr);
    Step();
    EXPECT_EQ(runtime().Find("Smoke"), nullptr);
}

TEST_F(DecorTest, FrameCounterColours) {
    struct Case {
        int frames;
        engine::Color color;
    };
    // The values sit on both sides of each colour limit: below 30 is red, 30 to 50 inclusive is
    // yellow, above 50 is green.
    const Case cases[] = {{29, engine::Color::red()},
                          {30, engine::Color::yellow()},
                          {50, engine::Color::yellow()},
                          {51, engine::Color::green()}};
    frameTime = 1.0f / 64;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        auto* counter = Make("FPS");
        auto* label = counter->AddComponent<engine::Text>();
        auto* fps = counter->AddComponent<FPS1>();
        fps->UpdateInterval = c.frames / 64.0f;  // exact: c.frames frames per interval
        // Two whole intervals are run after the starting frame, 59 steps for the 29-frame case, so
        // the label is checked after a complete count rather than a partial one.
        Step(1 + 2 * c.frames);                  // the first interval starts within the first frame
        EXPECT_EQ(label->text, "FPS: " + std::to_string(c.frames));
        EXPECT_EQ(label->color, c.color);
        runtime().DestroyImmediate(counter);
    }
    // Read after every counter has been destroyed, so the setting has to stay in force without
    // them.
    EXPECT_EQ(runtime().application().targetFrameRate(), 1000);
}

TEST_F(DecorTest, SoundButtonTogglesTheListenerPauseAndItsPicture) {
    auto on = std::make_shared<engine::Sprite>();
    auto off = std::make_shared<engine::Sprite>();
    for (bool pausedAtStart : {false, true}) {
        SCOPED_TRACE(pausedAtStart);
        // Set before the manager exists, so its first frame must choose the picture from the
        // stored flag instead of assuming that sound is on.
        engine::AudioSettings::SetPaused(pausedAtStart);
        auto* button = Make("SoundButton");
        auto* image = button->AddComponent<engine::Image>();
        auto* sound = MakeWith<SoundManager>("Sound");
        sound->soundControlButton = button;
        sound->AudioOnSprite = on;
        sound->audioOffSprite = off;
        Step();
        EXPECT_EQ(image->sprite, pausedAtStart ? off : on);
        sound->SoundControl();
        EXPECT_EQ(engine::AudioSettings::paused(), !pausedAtStart);
        EXPECT_EQ(image->sprite, pausedAtStart ? on : off);
        // A second press has to restore both the flag and the picture, so the two cannot drift
        // apart.
        sound->SoundControl();
        EXPECT_EQ(engine::AudioSettings::paused(), pausedAtStart);
        EXPECT_EQ(image->sprite, pausedAtStart ? off : on);
    }
}

TEST_F(DecorTest, MenuCameraStandsDownInGarageScenes) {
    // MyGarage2 stands down as well, so the scene name only has to contain Garage, not equal it.
    for (const char* scene : {"Garage", "MyGarage2", "Menu"}) {
        // The scene is changed before the camera is created, so the camera sees the new name when
        // it first runs.
        runtime().LoadEmptyScene(scene);
        auto* camera = MakeWith<MenuCamera>("MenuCamera");
        Step();
        EXPECT_EQ(camera->gameObject().activeSelf(), std::string(scene) == "Menu") << scene;
    }
}

TEST_F(DecorTest, CustomButtonsShowAndHide) {
    auto* buttons = MakeWith<CustomButtons>("Buttons");
    buttons->customButton = Make("Extra");
    // Hiding comes first, so the later call has to bring back a hidden object.
    buttons->ShowButton(false);
    EXPECT_FALSE(buttons->customButton->activeSelf());
    buttons->ShowButton(true);
    EXPECT_TRUE(buttons->customButton->activeSelf());
}

TEST_F(DecorTest, ColorPickerStoresTheChoiceForTheCurrentGunAndPaintsThePlayerModel) {
    // The preference key is CarColor followed by the stored CarID, so with CarID 4 the choice goes
    // to CarColor4. What is stored is the index into Colors, not the colour.
    prefs().SetInt("CarID", 4);
    auto* player = Make("Gun");
    player->SetTag("Player");
    auto* paint = MakeWith<ColorLoader>("Body", player);
    auto* picker = MakeWith<ColorPicker>("Picker");
    picker->Colors = {engine::Color::red(), engine::Color::blue()};
    picker->SetColor(1);
    EXPECT_EQ(prefs().GetInt("CarColor4"), 1);
    EXPECT_EQ(paint->color, engine::Color::blue());
    picker->SetColor(7);  // past the list: remembered, paint kept
    EXPECT_EQ(prefs().GetInt("CarColor4"), 7);
    EXPECT_EQ(paint->color, engine::Color::blue());
}

TEST_F(DecorTest, RoofDisplayShowsOnlyTheStoredRoof) {
    struct Case {
        const char* what;
        bool stored;
        int value;
        int shown;  // -1: none
    };
    // A missing value counts as roof 0, whereas a stored value outside 0 to 2 shows no roof at all
    // and is not clamped.
    const Case cases[] = {
        {"absent", false, 0, 0}, {"roof 2", true, 2, 2}, {"outside the list", true, 5, -1}, {"negative", true, -1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Stored preferences outlive a scene change, so the value of the previous case has to be
        // removed first.
        prefs().DeleteAll();
        if (c.stored) prefs().SetInt("3RoofID", c.value);
        runtime().LoadEmptyScene("Garage");
        // Activation is held until carHD and Roofs are filled in; otherwise the component could
        // start with an empty list. carHD also supplies the 3 at the front of the key 3RoofID.
        runtime().HoldActivation();
        auto* display = MakeWith<T_Roof1>("Roofs");
        display->carHD = 3;
        for (int i = 0; i < 3; ++i) display->Roofs.push_back(Make("Roof" + std::to_string(i)));
        runtime().ReleaseActivation();
        Step();
        // When shown is -1 no index matches, so every roof has to be inactive.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(display->Roofs[i]->activeSelf(), i == c.shown) << i;
    }
}

}  // namespace
