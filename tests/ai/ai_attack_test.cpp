/*
 * Tests how an AI soldier shoots: the timing of its shots, where they are aimed, and what each ray
 * does to the thing it hits. Some tests only step the runtime and let the soldier find its target
 * and fire by itself, while others call Shoot directly to control the aim and the number of calls.
 * Results are read from the target's health, the body's velocity or the attack's own countdown.
 * The shared ammunition, bullet, decides rays and spread, so a test sets those before shooting.
 */
#include <gtest/gtest.h>

#include "ai_fixture.h"
#include "platform/fx/particle_system.h"
#include "platform/physics/rigidbody.h"

namespace engine::test {
namespace {

using Halberd::AI::AIBehaviour;

class AiAttackTest : public AiTest {};

TEST_F(AiAttackTest, TheFirstShotComesOnePeriodAfterShootingStartsThenEveryPeriod) {
    auto* soldier = Soldier("Soldier", {0, 0, 0});
    soldier->attack.shoot.delay = 0.5f;
    auto* target = Target("Player", {0, 0, 5});
    int shootingFrame = 0;
    std::vector<int> shots;
    int last = target->health;
    // Three shots half a second apart need about 90 frames at 60 a second; the limit of 120 stops
    // the loop if the soldier never fires.
    for (int frame = 0; frame < 120 && shots.size() < 3; ++frame) {
        Step();
        // Counts only frames in which the soldier has a target, so the time it takes to notice the
        // player does not distort the first interval.
        if (soldier->Target()) ++shootingFrame;
        if (target->health != last) {
            EXPECT_EQ(last - target->health, 10) << "the ammunition's damage";
            shots.push_back(shootingFrame);
            last = target->health;
        }
    }
    ASSERT_EQ(shots.size(), 3u);
    // Half a second is 30 frames, so the first shot waits a full period. One extra frame is
    // allowed for rounding in the countdown.
    EXPECT_GE(shots[0], 30);
    EXPECT_LE(shots[0], 31);
    EXPECT_NEAR(shots[1] - shots[0], 30, 1);
    EXPECT_NEAR(shots[2] - shots[1], 30, 1);
}

TEST_F(AiAttackTest, ShotsGoToTheBodyOfATargetStandingOnItsPivot) {
    // A rig's pivot is at its feet; a knee-high step between it and the soldier would
    // stop every shot sent to the feet.
    auto* soldier = Soldier("Soldier", {0, 0, 0});
    Box("Step", {0, 0.25f, 3}, {2, 0.5f, 0.4f});
    GameObject* rig = Make("Rig");
    rig->transform().SetPosition({0, 0, 5});
    rig->SetLayer(Layers::Player);
    auto* capsule = rig->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.4f);
    capsule->SetHeight(1.8f);
    // Half the height of 1.8, which puts the capsule's bottom on the pivot and its middle well
    // above the 0.5 high step.
    capsule->SetCenter({0, 0.9f, 0});
    auto* health = rig->AddComponent<Halberd::AI::AIHealth>();
    // At 10 damage a shot the rig easily outlives the second of shooting, so it stays a valid
    // target for the checks.
    health->health = health->maxHealth = 1000;
    StepSeconds(1);
    ASSERT_EQ(soldier->Target(), &rig->transform());
    EXPECT_LT(health->health, 1000);
}

TEST_F(AiAttackTest, TheCountdownHoldsWhileOutOfRange) {
    auto* soldier = Soldier("Soldier", {0, 0, 0});
    soldier->attack.shoot.delay = 1;
    Step();
    auto& attack = soldier->attack;
    // Half the countdown, then a long spell with no calls.
    for (int i = 0; i < 30; ++i) {
        Step();
        attack.Shoot({0, 0, 50});
    }
    // Thirty calls of one sixtieth of a second each take 0.5 from the delay of 1. The frames
    // without a call that follow take nothing.
    EXPECT_NEAR(attack.shoot.delay, 0.5f, 1e-3f);
    StepSeconds(3);
    EXPECT_NEAR(attack.shoot.delay, 0.5f, 1e-3f) << "it runs only during calls";
    // shoot.delay is the running countdown, while s_Delay[0] keeps the full period and must not
    // change with it.
    EXPECT_FLOAT_EQ(attack.s_Delay[0], 1);
}

TEST_F(AiAttackTest, RaysPerShotDecideWhatIsHit) {
    struct Case {
        const char* what;
        int rays;
        float range;
        int damageTaken;
    };
    // The target stands 5 away with 100 health: three rays at 10 damage each take 30, and a range
    // of 4 falls short of it.
    for (const Case c :
         {Case{"no rays: sound and effects, no hit", 0, 30, 0}, Case{"three rays all aim at the target", 3, 30, 30},
          Case{"a target beyond the range is never hit", 1, 4, 0}}) {
        SCOPED_TRACE(c.what);
        auto* soldier = Soldier("Soldier", {0, 0, 0});
        auto* flash = Make("Flash", &soldier->gameObject())->AddComponent<ParticleSystem>();
        soldier->attack.muzzleFlash = flash;
        // The ammunition is shared by the cases, so its rays are set again each time.
        bullet->numberbullet = c.rays;
        bullet->variance = 10;
        soldier->attack.shoot.attackRange = c.range;
        auto* target = Target("Player", {0, 0, 5});
        Step();
        soldier->attack.Shoot(target->transform().position() + Vector3{0, 0, 0});
        EXPECT_EQ(100 - target->health, c.damageTaken);
        EXPECT_TRUE(flash->isPlaying()) << "the muzzle flash plays in every case";
        // Spread turns the muzzle for each ray; a turn left behind would carry over into the aim
        // of later shots.
        EXPECT_EQ(soldier->attack.attackPoint->localRotation(), Quaternion::identity()) << "the muzzle's turn is reset";
        // Removed at once and not at the end of a frame, so that the next case's soldier and
        // target do not share their places with these.
        runtime().DestroyImmediate(&soldier->gameObject());
        runtime().DestroyImmediate(&target->gameObject());
    }
}

TEST_F(AiAttackTest, AHitWithoutHealthPushesTheBodyButDamagesNothing) {
    auto* soldier = Soldier("Soldier", {0, 0, 0});
    soldier->attack.shoot.attackImpulse = 50;
    GameObject* crate = Make("Crate");
    crate->transform().SetPosition({0, 0.5f, 5});
    crate->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
    auto* body = crate->AddComponent<Rigidbody>();
    // One frame before the shot brings the new crate into the simulation, and one after it lets
    // the impulse show in the body's velocity.
    Step();
    soldier->attack.Shoot(crate->transform().position());
    Step();
    EXPECT_GT(body->velocity().z, 0.01f) << "pushed along the muzzle's forward";
}

}  // namespace
}  // namespace engine::test
