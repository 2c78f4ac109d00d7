// The gun model's motion in the hand: the kick of a shot, a reload that moves for
// exactly the reload system's time, and the sight bringing the gun to the middle.
#include <gtest/gtest.h>

#include "weapons/weapon_motion.h"
#include "weapons_fixture.h"

namespace weapons_test {
namespace {

class WeaponMotionTest : public WeaponsFixture {
protected:
    Gun MakeMovingGun(float reloadTime = 1.5f, float emptyReloadTime = 2.2f) {
        return MakeGun([&](Gun& g) {
            model = &Make("Model", g.object)->transform();
            model->SetLocalPosition({0, 0, 0.1f});
            motion = g.object->AddComponent<Halberd::WeaponMotion>();
            motion->model = model;
            g.reload->reloadTime = reloadTime;
            g.reload->emptyReloadTime = emptyReloadTime;
        });
    }
    float Away() const { return (model->localPosition() - engine::Vector3{0, 0, 0.1f}).magnitude(); }

    engine::Transform* model = nullptr;
    Halberd::WeaponMotion* motion = nullptr;
};

TEST_F(WeaponMotionTest, AShotKicksTheGunBackAndItSettles) {
    BuildWorld();
    Gun gun = MakeMovingGun();
    Step(3);
    EXPECT_FLOAT_EQ(Away(), 0);
    HoldFire();
    Step();
    ReleaseFire();
    Step();
    ASSERT_EQ(gun.reload->bulletCount, 29);
    EXPECT_LT(model->localPosition().z, 0.1f - 0.02f);          // back towards the eye
    EXPECT_LT(model->localRotation().eulerAngles().x, 359.0f);  // muzzle up
    EXPECT_GT(model->localRotation().eulerAngles().x, 300.0f);
    Step(static_cast<int>(0.5f / frameTime));
    EXPECT_LT(Away(), 0.001f);
}

TEST_F(WeaponMotionTest, AReloadMovesTheGunForExactlyTheReloadTime) {
    struct Case {
        int bullets;
        float seconds;  // the reload system's time for that magazine
    };
    frameTime = 0.01f;
    BuildWorld();
    for (const Case& c : {Case{12, 1.5f}, Case{0, 2.2f}}) {
        SCOPED_TRACE(c.bullets);
        Gun gun = MakeMovingGun();
        gun.reload->bulletCount = c.bullets;
        Step(3);
        Press(KeyCode::R);
        Step(static_cast<int>(c.seconds / 2 / frameTime));
        ASSERT_TRUE(gun.reload->isReloading);
        EXPECT_GT(-model->localPosition().y, 0.9f * motion->reloadDrop);  // at the bottom of the dip
        EXPECT_NEAR(motion->reloadProgress(), 0.5f, 0.03f);
        Step(static_cast<int>(c.seconds / 2 / frameTime) + 2);
        EXPECT_FALSE(gun.reload->isReloading);
        EXPECT_LT(Away(), 0.001f) << "at rest once the magazine is in";
        gun.object->SetActive(false);
    }
}

TEST_F(WeaponMotionTest, SightBringsTheGunToTheMiddleAndBack) {
    BuildWorld();
    MakeMovingGun();
    Step(3);
    feeder().KeyDown(KeyCode::Mouse1);
    Step(static_cast<int>(1.0f / frameTime));
    EXPECT_LT((model->localPosition() - (engine::Vector3{0, 0, 0.1f} + motion->sightOffset)).magnitude(), 0.005f);
    feeder().KeyUp(KeyCode::Mouse1);
    Step(static_cast<int>(1.0f / frameTime));
    EXPECT_LT(Away(), 0.005f);
}

}  // namespace
}  // namespace weapons_test
