#include "input/simple_smooth_mouse_look.h"

#include <gtest/gtest.h>

#include "platform/math/quaternion.h"
#include "support/runtime_fixture.h"

namespace input_test {

using engine::Quaternion;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

namespace {

// Same rotation (either sign of the quaternion).
::testing::AssertionResult SameRotation(const Quaternion& a, const Quaternion& b) {
    if (Quaternion::Angle(a, b) < 0.01f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations differ by " << Quaternion::Angle(a, b) << " degrees";
}

constexpr float kScreenHeight = 1200.0f;
// Inside the "move" button: GUI (600, 600) from the top-left is (600, 600) from the bottom-left here.
constexpr Vector2 kOnButton{600.0f, kScreenHeight - 600.0f};
constexpr Vector2 kOffButton{100.0f, 100.0f};

}  // namespace

class SimpleSmoothMouseLookTest : public engine::test::RuntimeFixture {
protected:
    void SetUp() override { runtime().application().SetResolution(1920, static_cast<int>(kScreenHeight), true); }

    SimpleSmoothMouseLook* MakeLook(Vector3 startEuler = {}) {
        auto* camera = Make("Camera");
        camera->transform().SetLocalEulerAngles(startEuler);
        return camera->AddComponent<SimpleSmoothMouseLook>();
    }
    // One frame with a finger held on the button and the mouse axes at `raw`.
    void LookFrame(Vector2 raw) {
        feeder().Axis("mouse_axis_0", raw.x);
        feeder().Axis("mouse_axis_1", raw.y);
        feeder().Touch({0, kOnButton, {}, fingerDown_ ? TouchPhase::Moved : TouchPhase::Began});
        fingerDown_ = true;
        Step();
    }
    // A clean layer and no finger, for the next case of a table.
    void LiftEverything() {
        runtime().devices().Reset();
        fingerDown_ = false;
    }

private:
    bool fingerDown_ = false;
};

TEST_F(SimpleSmoothMouseLookTest, OneStepFromRestSmoothsAThirdOfTheScaledDelta) {
    auto* look = MakeLook();
    LookFrame({1, 0});
    EXPECT_FLOAT_EQ(look->_smoothMouse.x, 2.0f);  // delta 1 * 2 * 3 = 6, a third of the way from 0
    EXPECT_FLOAT_EQ(look->_mouseAbsolute.x, 2.0f);
    EXPECT_FLOAT_EQ(look->_smoothMouse.y, 0.0f);
    // Without a body the yaw turns the camera itself, about the world's up.
    EXPECT_TRUE(SameRotation(look->transform().localRotation(), Quaternion::AngleAxis(2, Vector3::up())));

    LookFrame({1, 0});
    EXPECT_FLOAT_EQ(look->_smoothMouse.x, 2.0f + (6.0f - 2.0f) / 3.0f);
    EXPECT_FLOAT_EQ(look->_mouseAbsolute.x, 2.0f + 2.0f + 4.0f / 3.0f);
}

TEST_F(SimpleSmoothMouseLookTest, OnlyAHeldButtonTurns) {
    struct Case {
        const char* what;
        bool touch;
        TouchPhase phase;
        Vector2 at;
        bool mouseButton;
        bool turns;
    };
    const Case cases[] = {
        {"finger on the button", true, TouchPhase::Began, kOnButton, false, true},
        {"finger beside it", true, TouchPhase::Began, kOffButton, false, false},
        {"finger lifting on it", true, TouchPhase::Ended, kOnButton, false, false},
        {"left mouse held on it", false, TouchPhase::Began, kOnButton, true, true},
        {"pointer on it, no button", false, TouchPhase::Began, kOnButton, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LiftEverything();
        auto* look = MakeLook();
        feeder().Axis("mouse_axis_0", 1);
        if (c.touch) feeder().Touch({7, c.at, {}, c.phase});
        feeder().Pointer(c.at);
        if (c.mouseButton) feeder().KeyDown(engine::KeyCode::Mouse0);
        Step();
        EXPECT_EQ(look->_mouseAbsolute.x != 0.0f, c.turns);
        EXPECT_EQ(look->MoveButtonHeld(), c.turns);
        runtime().DestroyImmediate(&look->gameObject());
    }
}

TEST_F(SimpleSmoothMouseLookTest, YawClampsOnlyBelow360AndPitchClampShowsAStepLate) {
    struct Case {
        float clampX;
        float yaw;
    };
    for (const Case c : {Case{360, 200}, Case{359, 90}}) {
        SCOPED_TRACE(c.clampX);
        LiftEverything();
        auto* look = MakeLook();
        look->clampInDegrees = {c.clampX, 100};
        LookFrame({100, 50});  // smoothed: 100 * 6 / 3 = 200 yaw, 50 * 6 / 3 = 100 pitch
        EXPECT_FLOAT_EQ(look->_mouseAbsolute.x, c.yaw);
        // The pitch stored is clamped to 60, the one applied this step was not.
        EXPECT_FLOAT_EQ(look->_mouseAbsolute.y, 60.0f);
        // Yaw about the world's up expressed in the pitched camera's own space.
        const Quaternion pitched = Quaternion::AngleAxis(-100, Vector3::right());
        const Quaternion worldUpYaw =
            pitched * Quaternion::AngleAxis(c.yaw, Quaternion::Inverse(pitched) * Vector3::up());
        EXPECT_TRUE(SameRotation(look->transform().localRotation(), worldUpYaw));
        runtime().DestroyImmediate(&look->gameObject());
    }
}

TEST_F(SimpleSmoothMouseLookTest, WithABodyTheBodyYawsAndTheCameraPitchesFromTheirStarts) {
    auto* body = Make("Body");
    body->transform().SetLocalEulerAngles({0, 30, 0});
    auto* look = MakeLook({10, 20, 0});
    look->characterBody = body;
    LookFrame({1, -1});  // yaw 2, pitch -2
    EXPECT_NEAR(look->targetDirection.x, 10.0f, 1e-3f);
    EXPECT_NEAR(look->targetDirection.y, 20.0f, 1e-3f);
    EXPECT_NEAR(look->targetCharacterDirection.y, 30.0f, 1e-3f);
    const Quaternion start = Quaternion::Euler(10, 20, 0);
    EXPECT_TRUE(
        SameRotation(look->transform().localRotation(), Quaternion::AngleAxis(2, start * Vector3::right()) * start));
    EXPECT_TRUE(SameRotation(body->transform().localRotation(), Quaternion::Euler(0, 32, 0)));
}

}  // namespace input_test
