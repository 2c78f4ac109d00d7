/*
 * Checks the rotation clamping, default settings and initial state of the mouse look. The clamp
 * tests need no scene: they pass a quaternion to a default MouseLook and compare the result as an
 * angle. Only the Init test uses the runtime, because it needs the transforms of a character and
 * its camera.
 */
#include "input/mouse_look1.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/runtime_fixture.h"

namespace input_test {

using engine::Quaternion;
using engine::Vector3;

// For a turn about one axis, that component divided by w is the tangent of half the angle. A 120
// degree pitch has x/w = tan 60, about 1.73; clamped to 90 it becomes tan 45 = 1, with w = 1.
TEST(MouseLook1, ClampsTheAngleAboutOneAxisAndScalesToUnitW) {
    struct Case {
        int axis;  // 0: x, 1: y
        float angle;
        float expected;
    };
    const Case cases[] = {
        {0, 120, 90}, {0, -120, -90},  {0, 45, 45},      // MinimumX..MaximumX: -90..90
        {1, 80, 50},  {1, -170, -150}, {1, -100, -100},  // MinimumY..MaximumY: -150..50
    };
    const MouseLook1::MouseLook look;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "axis " << c.axis << " angle " << c.angle);
        const Vector3 axis = c.axis == 0 ? Vector3::right() : Vector3::up();
        const Quaternion q = Quaternion::AngleAxis(c.angle, axis);
        const Quaternion r = c.axis == 0 ? look.ClampRotationAroundXAxis(q) : look.ClampRotationAroundYAxis(q);
        EXPECT_EQ(r.w, 1.0f);
        // A result with w = 1 is in general not of unit length, so it is normalized before the
        // angle is measured.
        EXPECT_LT(Quaternion::Angle(Quaternion::Normalize(r), Quaternion::AngleAxis(c.expected, axis)), 0.01f);
    }
    // The other components stay divided by w.
    const Quaternion tilted{0.1f, 0.2f, 0.3f, 0.5f};
    const Quaternion r = look.ClampRotationAroundXAxis(tilted);
    // Here 0.2 / 0.5 = 0.4 and 0.3 / 0.5 = 0.6.
    EXPECT_FLOAT_EQ(r.y, 0.4f);
    EXPECT_FLOAT_EQ(r.z, 0.6f);
}

TEST(MouseLook1, AHalfTurnPitchStaysFiniteAndSitsAtTheLimit) {
    const MouseLook1::MouseLook look;
    // A half turn has w = 0, so a plain division by w would give infinity.
    const Quaternion r = look.ClampRotationAroundXAxis(Quaternion{1, 0, 0, 0});
    ASSERT_TRUE(std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.z) && std::isfinite(r.w));
    EXPECT_LT(Quaternion::Angle(Quaternion::Normalize(r), Quaternion::AngleAxis(90, Vector3::right())), 0.01f);
}

TEST(MouseLook1, DefaultsAsTheRigWasTuned) {
    const MouseLook1::MouseLook look;
    EXPECT_EQ(look.XSensitivity, 2.0f);
    EXPECT_EQ(look.YSensitivity, 2.0f);
    EXPECT_TRUE(look.clampVerticalRotation);
    EXPECT_EQ(look.MinimumX, -90.0f);
    EXPECT_EQ(look.MaximumX, 90.0f);
    EXPECT_EQ(look.MinimumY, -150.0f);
    EXPECT_EQ(look.MaximumY, 50.0f);
    EXPECT_FALSE(look.smooth);
    EXPECT_EQ(look.smoothTime, 5.0f);
}

class MouseLook1Test : public engine::test::RuntimeFixture {};

TEST_F(MouseLook1Test, InitTakesTheLocalRotationsOfCharacterAndCamera) {
    auto* character = Make("Character");
    auto* camera = Make("Camera", character);
    character->transform().SetLocalEulerAngles({0, 40, 0});
    camera->transform().SetLocalEulerAngles({15, 0, 0});
    character->AddComponent<MouseLook1>();
    MouseLook1::MouseLook look;
    // The camera is a child of the turned character, so its world rotation includes the 40 degree
    // yaw; comparing with the local rotations would expose a mix-up.
    look.Init(character->transform(), camera->transform());
    EXPECT_EQ(look.m_CharacterTargetRot, character->transform().localRotation());
    EXPECT_EQ(look.m_CameraTargetRot, camera->transform().localRotation());
    look.CrossPlatformInputManager = 3;  // any value goes, and comes back as it went
    EXPECT_EQ(std::any_cast<int>(look.CrossPlatformInputManager), 3);
}

}  // namespace input_test
