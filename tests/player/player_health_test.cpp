// Health: damage, the death presentation every frame, regeneration and fall damage.
#include <gtest/gtest.h>

#include "game/save_keys.h"
#include "player/death_ends_level.h"
#include "player_fixture.h"

namespace player_test {

// Adds to the rig what the death presentation switches: a hidden kill camera, a hidden model with
// one kinematic limb standing in for a ragdoll, and the visible first-person body. Each test
// starts alive at 100 health with no fall bands set by the fixture.
class PlayerHealthTest : public PlayerFixture {
protected:
    void SetUp() override {
        Floor();
        MakeRig();
        // The rig is already awake after MakeRig. This second hold covers the children made here,
        // so the kill camera and the model are hidden before they could wake.
        runtime().HoldActivation();
        killCamera = Make("KillCamera", rig);
        killCamera->SetActive(false);
        model = Make("Model", rig);
        auto* limb = Make("Limb", model);
        limb->AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
        limbBody = limb->AddComponent<engine::Rigidbody>();
        // Starts kinematic so that a death can be seen to release it.
        limbBody->SetIsKinematic(true);
        model->SetActive(false);
        fpsBody = Make("Body", rig);
        health->killCam.killCamera = &killCamera->transform();
        health->killCam.playerModel = model;
        health->killCam._FPSBody = fpsBody;
        health->killCam.radius = 1;
        health->onDeadEvent.AddListener([this] { ++deadCalls; });
        runtime().ReleaseActivation();
        // Lets the rig start up and close the 0.08 m gap to the floor before the test body runs.
        Step(10);
    }
    engine::GameObject* killCamera = nullptr;
    engine::GameObject* model = nullptr;
    engine::GameObject* fpsBody = nullptr;
    engine::Rigidbody* limbBody = nullptr;
    int deadCalls = 0;
};

TEST_F(PlayerHealthTest, DamageHasNoFloorAndNegativeDamageHeals) {
    // 100 + 20 = 120 goes past the maximum of 100, so healing through TakeDamage is not capped;
    // 120 - 500 = -380 is not held at zero either.
    health->TakeDamage(-20);
    EXPECT_EQ(health->Health(), 120);
    health->TakeDamage(500);
    EXPECT_EQ(health->Health(), -380);
    EXPECT_FALSE(health->IsAlive());
    // The percentage is not clamped: -380 of a maximum of 100 is -380 percent.
    EXPECT_FLOAT_EQ(health->HealthPercent(), -380);
    health->maxHealth = 0;
    EXPECT_FLOAT_EQ(health->HealthPercent(), 0);  // no maximum, no fraction
}

TEST_F(PlayerHealthTest, DeathRunsEveryFrameAndARefillBringsTheViewBack) {
    health->SetHealth(0);
    Step(3);
    EXPECT_EQ(deadCalls, 3);
    EXPECT_TRUE(controller->LockMovement());
    EXPECT_TRUE(killCamera->activeSelf());
    EXPECT_TRUE(model->activeSelf());
    EXPECT_FALSE(fpsBody->activeSelf());
    EXPECT_FALSE(cameraObject->activeSelf());
    EXPECT_FALSE(capsule->enabled());
    EXPECT_FALSE(limbBody->isKinematic());  // the ragdoll falls from the second frame on

    // No respawn call is made: raising health above zero is enough for the next frame to undo the
    // whole presentation, and the event count stays at 3.
    health->SetHealth(health->MaxHealth());
    Step();
    EXPECT_EQ(deadCalls, 3);
    EXPECT_FALSE(controller->LockMovement());
    EXPECT_FALSE(killCamera->activeSelf());
    EXPECT_FALSE(model->activeSelf());
    EXPECT_TRUE(fpsBody->activeSelf());
    EXPECT_TRUE(cameraObject->activeSelf());
    EXPECT_TRUE(capsule->enabled());
}

TEST_F(PlayerHealthTest, DeathEndsTheLevelOnceAndARespawnArmsItAgain) {
    // The component is handed no pointers to these objects, so their names and nesting are what
    // ties them to it.
    auto* canvas = Make("Canvas");
    auto* play = Make("CTFPanel", canvas);
    auto* finish = Make("LevelFinish", canvas);
    Make("Died", finish)->SetActive(false);
    finish->SetActive(false);
    auto* ends = rig->AddComponent<Halberd::DeathEndsLevel>();
    int fails = 0;
    // Fail is called on every frame of death, so showing the end screen just once is up to the
    // component and not to the event.
    health->onDeadEvent.AddListener([&] {
        ends->Fail();
        ++fails;
    });
    // Locked first, so that the check below can see the death unlock it.
    runtime().devices().SetCursorLocked(true);

    health->SetHealth(0);
    Step(3);
    EXPECT_EQ(fails, 3);  // the event fires every frame of death; the end screen comes once
    EXPECT_TRUE(finish->activeSelf());
    EXPECT_TRUE(runtime().FindByPath("Canvas/LevelFinish/Died")->activeSelf());
    EXPECT_FALSE(play->activeSelf());
    EXPECT_EQ(SaveKeys::GetInt(prefs(), SaveKeys::Timer), 1);  // no time-out over it
    EXPECT_FALSE(runtime().devices().cursorLocked());

    // Shown once per death: hiding it keeps it hidden while the same death goes on...
    finish->SetActive(false);
    Step();
    EXPECT_FALSE(finish->activeSelf());
    // ...and a respawn arms it for the next death.
    health->SetHealth(health->MaxHealth());
    // This frame runs with the player alive. Without it health would return to 0 before any frame
    // had seen the respawn.
    Step();
    health->SetHealth(0);
    Step();
    EXPECT_TRUE(finish->activeSelf());

    // A level already won keeps its reward screen.
    finish->SetActive(false);
    health->SetHealth(health->MaxHealth());
    Step();
    SaveKeys::SetInt(prefs(), SaveKeys::LevelComplete, 1);
    health->SetHealth(0);
    Step();
    EXPECT_FALSE(finish->activeSelf());
}

TEST_F(PlayerHealthTest, RegenerationWaitsForQuietThenStepsUpToTheMaximum) {
    health->useRegeniration = true;
    // A step of 7 every 0.5 s after 2 s of quiet: the steps fall at about 2.0 and 2.5 s, and the
    // checks at about 1.9, 2.1 and 2.6 s lie on either side of them.
    health->regenerationSettings = {0.5f, 7, 2.0f};
    health->SetHealth(86);
    Step();
    StepSeconds(1.9f);
    EXPECT_EQ(health->Health(), 86);
    StepSeconds(0.2f);
    EXPECT_EQ(health->Health(), 93);
    StepSeconds(0.5f);
    EXPECT_EQ(health->Health(), 100);  // 93 + 7 held at the maximum
    // Long enough for one more interval to pass at full health, after which the regeneration has
    // ended.
    StepSeconds(0.6f);
    EXPECT_FALSE(health->regCall);
}

TEST_F(PlayerHealthTest, DamageDuringRegenerationWaitsAgain) {
    health->useRegeniration = true;
    // Steps of 5 every 0.5 s after 1 s. The first comes at about 1.0 s; the one due at 1.5 s finds
    // the damage and waits again, so the next heal comes at about 2.5 s, before the last check at
    // 2.7 s.
    health->regenerationSettings = {0.5f, 5, 1.0f};
    health->SetHealth(50);
    StepSeconds(1.1f);
    EXPECT_EQ(health->Health(), 55);
    health->TakeDamage(10);
    StepSeconds(0.6f);
    EXPECT_EQ(health->Health(), 45);  // the step after the change goes back to waiting
    StepSeconds(1.0f);
    EXPECT_EQ(health->Health(), 50);
}

TEST_F(PlayerHealthTest, OverlappingFallBandsBothApply) {
    // Each band is a least height, a greatest height and a damage. A 6 m fall lies in the first
    // two, which cost 15 + 30, and short of the third.
    health->fallDamages = {{2, 10, 15}, {5, 20, 30}, {20, 100, 100}};
    rig->transform().SetPosition({0, 1.08f + 6, 0});
    health->ResetFallHeight();
    StepSeconds(2.0f);
    EXPECT_TRUE(capsule->isGrounded());
    EXPECT_EQ(health->Health(), 100 - 15 - 30);
}

TEST_F(PlayerHealthTest, AJumpOnLevelGroundCountsItsHeight) {
    // Take-off and landing are at the same height, so the 15 points can come only from the peak,
    // about 2.5 m against the band's 2 m.
    health->fallDamages = {{2, 10, 15}};
    feeder().Tap(KeyCode::Space);  // about 2.5 m high with the fixture's jump
    StepSeconds(2.0f);
    EXPECT_EQ(health->Health(), 85);
}

TEST_F(PlayerHealthTest, StandingBelowZeroOrRespawningDownwardIsNoFall) {
    runtime().DestroyImmediate(runtime().Find("Floor"));
    Floor({0, -20.5f, 0});
    // The new floor's top is at -20 and the rig is put 1.08 above it. The band starts at 0.5 m, so
    // the small drop onto the floor stays free, while a height counted from zero would cost 50.
    health->fallDamages = {{0.5f, 100, 50}};
    rig->transform().SetPosition({0, -18.92f, 0});
    health->ResetFallHeight();
    StepSeconds(1.0f);
    EXPECT_EQ(health->Health(), 100);
}

// Being put somewhere (a script, a warp) is no fall; falling from where it was put is.
TEST_F(PlayerHealthTest, APlacementOfTheRigRestartsTheFallHeight) {
    Floor({0, -20.5f, 0});
    health->fallDamages = {{0.5f, 100, 50}};
    struct Case {
        const char* what;
        float y;
        int health;
    } cases[] = {{"put 20 m down onto a lower floor", -18.92f, 100}, {"put 6 m up, then falling", 1.08f + 6, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        health->SetHealth(100);
        rig->transform().SetPosition({0, 1.08f, 0});
        StepSeconds(0.5f);
        ASSERT_TRUE(capsule->isGrounded());
        // ResetFallHeight is not called here: the placement itself has to restart the height. The
        // first case then drops 0.08 m and costs nothing, the second falls 6 m and costs 50.
        rig->transform().SetPosition({0, c.y, 0});
        StepSeconds(2.0f);
        EXPECT_TRUE(capsule->isGrounded());
        EXPECT_EQ(health->Health(), c.health);
    }
}

TEST_F(PlayerHealthTest, TheDamageOverlayFollowsHealthOnAFixedHundred) {
    auto* overlay = Make("Overlay")->AddComponent<engine::Image>();
    overlay->color = {1, 0, 0, 0};
    health->damageImage = overlay;
    health->SetHealth(40);
    Step();
    // The alpha heads for (100 - 40) / 100 = 0.6 at 10 a second, so one frame of 1/60 s brings it
    // from 0 to 10/60, and it then stops at the target.
    EXPECT_NEAR(overlay->color.a, 10.0f / 60, 1e-4f);
    StepSeconds(1.0f);
    EXPECT_NEAR(overlay->color.a, 0.6f, 1e-4f);
}

}  // namespace player_test
