// Reload timings of both reload types, the top-up arithmetic, repeated presses, and a
// weapon put away in the middle of a reload.
#include <gtest/gtest.h>

#include "weapons_fixture.h"

namespace weapons_test {
namespace {

class WeaponReloadTest : public WeaponsFixture {
protected:
    // Frames from the press until the reload flag drops, at 100 frames a second.
    float ReloadSeconds(Gun& gun) {
        Press(KeyCode::R);
        Step();
        EXPECT_TRUE(gun.reload->isReloading);
        int frames = 0;
        while (gun.reload->isReloading && frames < 1000) {
            Step();
            ++frames;
        }
        return static_cast<float>(frames) * frameTime;
    }
};

TEST_F(WeaponReloadTest, TimingsOfBothReloadTypes) {
    struct Case {
        Halberd::ReloadType type;
        int bullets;
        float seconds;
    };
    const Case cases[] = {
        {Halberd::ReloadType::Default, 5, 1.5f},     // reloadTime
        {Halberd::ReloadType::Default, 0, 2.2f},     // emptyReloadTime
        {Halberd::ReloadType::Sequential, 5, 1.7f},  // 0.5 + 3 × 0.4
        {Halberd::ReloadType::Sequential, 8, 0.5f},  // full: the fixed part only
    };
    frameTime = 0.01f;
    BuildWorld();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        Gun gun = MakeGun([&](Gun& g) {
            g.reload->reloadType = c.type;
            g.reload->maxBulletCount = 8;
            g.reload->bulletCount = c.bullets;
            g.reload->reloadTime = 1.5f;
            g.reload->emptyReloadTime = 2.2f;
            g.reload->startTime = 0.5f;
            g.reload->iterationTime = 0.4f;
        });
        Step();
        EXPECT_NEAR(ReloadSeconds(gun), c.seconds, 0.011f);
        EXPECT_EQ(gun.reload->bulletCount, 8);
        runtime().DestroyImmediate(gun.object);
    }
}

TEST_F(WeaponReloadTest, TheMagazineIsToppedUpFromTheSpareBullets) {
    struct Case {
        int bullets, spare, maxSpare;
        int bulletsAfter, spareAfter;
    };
    const Case cases[] = {
        {25, 20, 90, 30, 15},
        {25, 3, 90, 28, 0},
        {30, 10, 90, 30, 10},
        {0, 0, 90, 0, 0},  // nothing to move: the full time passes and nothing changes
    };
    BuildWorld();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bullets * 100 + c.spare);
        Gun gun = MakeGun([&](Gun& g) {
            g.reload->bulletCount = c.bullets;
            g.reload->clipCount = c.spare;
            g.reload->reloadTime = 0.5f;
            g.reload->emptyReloadTime = 0.5f;
        });
        Step();
        Press(KeyCode::R);
        StepSeconds(0.6f);
        EXPECT_FALSE(gun.reload->isReloading);
        EXPECT_EQ(gun.reload->bulletCount, c.bulletsAfter);
        EXPECT_EQ(gun.reload->clipCount, c.spareAfter);
        runtime().DestroyImmediate(gun.object);
    }
}

TEST_F(WeaponReloadTest, CountSettersCapAtTheirMaximaAndTheEmptyTestsReadAsTheHudHasThem) {
    BuildWorld();
    Gun gun = MakeGun();
    gun.reload->SetBulletCount(45);
    gun.reload->SetClipCount(500);
    EXPECT_EQ(gun.reload->bulletCount, 30);
    EXPECT_EQ(gun.reload->clipCount, 90);
    gun.reload->SetBulletCount(0);
    gun.reload->SetClipCount(0);
    EXPECT_TRUE(gun.reload->BulletsIsEmpty());
    EXPECT_FALSE(gun.reload->ClipsIsEmpty());
}

TEST_F(WeaponReloadTest, ASecondPressToppedUpAgainWhenItsOwnSequenceEnds) {
    frameTime = 0.01f;
    BuildWorld();
    Gun gun = MakeGun([](Gun& g) {
        g.reload->bulletCount = 20;
        g.reload->reloadTime = 1.5f;
        g.attack->delay = 0.01f;
    });
    Step();
    Press(KeyCode::R);
    StepSeconds(0.5f);
    Press(KeyCode::R);
    StepSeconds(1.02f);
    // The first sequence ended and lowered the flag: firing works again.
    EXPECT_FALSE(gun.reload->isReloading);
    EXPECT_EQ(gun.reload->bulletCount, 30);
    HoldFire();
    Step(3);
    ReleaseFire();
    const int fired = 30 - gun.reload->bulletCount;
    EXPECT_GT(fired, 0);
    StepSeconds(0.5f);
    // The second one tops up again the bullets fired in between.
    EXPECT_EQ(gun.reload->bulletCount, 30);
    EXPECT_EQ(gun.reload->clipCount, 90 - 10 - fired);
}

TEST_F(WeaponReloadTest, PuttingTheWeaponAwayMidReloadMovesNoBulletsAndLeavesNoFlag) {
    BuildWorld();
    Gun gun = MakeGun([](Gun& g) {
        g.reload->bulletCount = 10;
        g.reload->reloadTime = 1.0f;
    });
    Step();
    Press(KeyCode::R);
    StepSeconds(0.5f);
    ASSERT_TRUE(gun.reload->isReloading);
    gun.object->SetActive(false);
    StepSeconds(1);
    gun.object->SetActive(true);
    Step();
    EXPECT_FALSE(gun.reload->isReloading);
    EXPECT_EQ(gun.reload->bulletCount, 10);
    EXPECT_EQ(gun.reload->clipCount, 90);
    HoldFire();
    Step();
    EXPECT_EQ(gun.reload->bulletCount, 9);  // it fires without another reload
}

TEST_F(WeaponReloadTest, AReloadSystemSwitchedOffKeepsItsReloadRunning) {
    BuildWorld();
    Gun gun = MakeGun([](Gun& g) {
        g.reload->bulletCount = 10;
        g.reload->reloadTime = 0.5f;
    });
    Step();
    Press(KeyCode::R);
    Step();
    gun.reload->SetEnabled(false);
    StepSeconds(0.6f);
    EXPECT_FALSE(gun.reload->isReloading);
    EXPECT_EQ(gun.reload->bulletCount, 30);
}

}  // namespace
}  // namespace weapons_test

namespace weapons_test {
namespace {

// A component whose sequence waits 0 seconds in a loop, as a reload of no time would.
class ZeroWaitLoop : public engine::Component {
public:
    int rounds = 0;
    void OnStart() override { StartRoutine(Loop()); }
    engine::Routine Loop() {
        for (;;) {
            co_await engine::WaitForSeconds(0);
            ++rounds;
        }
    }
};

TEST_F(WeaponReloadTest, AWaitOfNoTimeWaitsOneFrameSoAReloadOfNoTimeEndsInTheNextFrame) {
    BuildWorld();
    auto* loop = MakeWith<ZeroWaitLoop>("Loop");
    Gun gun = MakeGun([](Gun& g) { g.reload->bulletCount = 10; });
    Step();
    Press(KeyCode::R);
    Step();
    EXPECT_TRUE(gun.reload->isReloading);
    Step();
    EXPECT_FALSE(gun.reload->isReloading);
    EXPECT_EQ(gun.reload->bulletCount, 30);
    Step(5);
    EXPECT_EQ(loop->rounds, 7);  // one round a frame, never more within a frame
}

}  // namespace
}  // namespace weapons_test
