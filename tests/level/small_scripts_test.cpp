/*
 * Covers the level's smaller scripts one by one: slow motion, counter labels, the repeating camera
 * routine, the weapon-draw key and two kinds of health bar. Each test builds just the objects its
 * script needs, without BuildLevel, then steps frames and reads the result. Several of the scripts
 * keep their value in a static member that outlives a test, so those tests set it first.
 */
#include <gtest/gtest.h>

#include "level/camera_enable.h"
#include "level/character_animations.h"
#include "level/enemy_health.h"
#include "level/health_bar.h"
#include "level/score_script.h"
#include "level/shooting_script.h"
#include "level/time_slow.h"
#include "level_fixture.h"
#include "platform/anim/animator.h"

namespace level_test {
namespace {

class SmallScriptsTest : public LevelFixture {};

TEST_F(SmallScriptsTest, SlowMotionClimbsBackInRealTimeAndRestartsOnASecondCall) {
    frameTime = 1.0f / 64;  // exact in binary, so the climb lands on 1.0
    auto* slow = MakeWith<TimeSlow>("Slow");
    Step();
    slow->SlowTime();
    EXPECT_FLOAT_EQ(runtime().time().timeScale(), 0.5f);
    EXPECT_FLOAT_EQ(runtime().time().fixedDeltaTime(), 0.01f);
    // The scale climbs by 0.5 per real second: 32 frames of 1/64 s add 0.25 to 0.5. Were the climb
    // to use scaled time, it would lag behind this.
    Step(32);  // half a real second
    EXPECT_FLOAT_EQ(runtime().time().timeScale(), 0.75f);
    slow->SlowTime();
    EXPECT_FLOAT_EQ(runtime().time().timeScale(), 0.5f);
    // After 63 frames the scale is 0.5 + 63/128, about 0.992, so it is the 64th frame that reaches
    // 1.
    Step(63);
    EXPECT_LT(runtime().time().timeScale(), 1.0f);
    Step();  // one real second after the second call
    EXPECT_FLOAT_EQ(runtime().time().timeScale(), 1.0f);
    Step(10);
    EXPECT_FLOAT_EQ(runtime().time().timeScale(), 1.0f) << "clamped at full speed";
    EXPECT_FLOAT_EQ(runtime().time().fixedDeltaTime(), 0.01f) << "the fixed step is not restored";
}

TEST_F(SmallScriptsTest, CounterLabelsShowTheSharedValues) {
    ScoreScript::scoreValue = 0;
    ShootingScript::targetValue = 3;
    runtime().HoldActivation();
    // This label sits under an object named "Score", apart from the script, whereas the counter's
    // label is a child of the script's own object. Neither script is handed its label.
    auto* scoreLabel = MakeWith<engine::Text>("Label", Make("Score"));
    MakeWith<ScoreScript>("ScoreKeeper");
    auto* counter = Make("Counter");
    counter->AddComponent<ShootingScript>();
    auto* counterLabel = MakeWith<engine::Text>("Label", counter);
    runtime().ReleaseActivation();
    Step();
    EXPECT_EQ(scoreLabel->text, " 0");
    EXPECT_EQ(counterLabel->text, "targets: 3");
    ScoreScript::scoreValue = 42;
    // A negative count is shown as it is and not cut to zero.
    ShootingScript::targetValue = -1;
    Step();
    EXPECT_EQ(scoreLabel->text, " 42");
    EXPECT_EQ(counterLabel->text, "targets: -1");
}

TEST_F(SmallScriptsTest, CameraEnableShowsHidesAndRepeatsOnlyWhileShown) {
    auto* object = Make("Camera");
    auto* enable = object->AddComponent<CameraEnable>();
    frameTime = 0.5f;
    Step();
    enable->StartActivateRoutine();
    StepSeconds(25);
    EXPECT_EQ(enable->restarts(), 2);
    enable->Deactive();
    EXPECT_FALSE(object->activeSelf());
    StepSeconds(30);
    // Showing the object again does not resume the routine; the count stays at 2 until something
    // starts it anew.
    enable->Active();
    EXPECT_TRUE(object->activeSelf());
    StepSeconds(30);
    EXPECT_EQ(enable->restarts(), 2) << "hiding the object ended the sequence";
}

TEST_F(SmallScriptsTest, TheRightControlKeyDrawsTheWeapon) {
    auto* character = Make("Character");
    // The animator is on a child and the script on the parent, so the script has to search below
    // its own object.
    auto* body = Make("Body", character);
    auto* animator = body->AddComponent<engine::Animator>();
    // Set beforehand to prove that the script clears it at the start.
    animator->SetBool("IsDraw", true);
    character->AddComponent<CharacterAnimations>();
    Step();
    EXPECT_FALSE(animator->GetBool("IsDraw"));
    // The left key comes first to show that the two control keys are not treated alike.
    feeder().Tap(engine::KeyCode::LeftControl);
    Step();
    EXPECT_FALSE(animator->GetTrigger("DrawTrigger"));
    feeder().Tap(engine::KeyCode::RightControl);
    Step();
    EXPECT_TRUE(animator->GetTrigger("DrawTrigger"));
    EXPECT_TRUE(animator->GetBool("IsDraw"));
}

TEST_F(SmallScriptsTest, EnemyHealthShowsItsBarOnceDamagedAndGoesAtNoHealth) {
    runtime().HoldActivation();
    auto* prop = Make("Barrel");
    auto* health = prop->AddComponent<EnemyHealth>();
    // This 10 is overwritten in the first frame, when health is filled up to the maximum of 50.
    health->health = 10;
    health->maxHealth = 50;
    auto* bar = Make("Bar", prop);
    bar->SetActive(false);
    health->healthBarUI = bar;
    health->slider = MakeWith<engine::Slider>("Fill", prop);
    runtime().ReleaseActivation();
    Step();
    EXPECT_FLOAT_EQ(health->health, 50) << "starts full";
    EXPECT_FLOAT_EQ(health->slider->value(), 1);
    EXPECT_FALSE(bar->activeSelf());
    health->health = 20;
    // 20 of 50 gives 0.4, and health below the maximum is what brings up the bar.
    Step();
    EXPECT_FLOAT_EQ(health->slider->value(), 0.4f);
    EXPECT_TRUE(bar->activeSelf());
    health->health = 0;
    Step();
    EXPECT_EQ(runtime().Find("Barrel"), nullptr);
}

TEST_F(SmallScriptsTest, HealthBarsShareOneHealthFigure) {
    HealthBar::maxHealth = 100;
    // Any value other than 100 would do here, as it shows that the bars refill the shared figure
    // when they start.
    HealthBar::currentHealth = 7;
    auto* a = MakeWith<HealthBar>("BarA");
    auto* b = MakeWith<HealthBar>("BarB");
    a->slider = MakeWith<engine::Slider>("SliderA");
    b->slider = MakeWith<engine::Slider>("SliderB");
    Step();
    EXPECT_EQ(HealthBar::currentHealth, 100);
    // The sliders then show health itself and not a fraction of it.
    a->SetMaxHealth(100);
    b->SetMaxHealth(100);
    // Both hits lower the same figure, 100 to 70 and then to 40. A hit refreshes only the slider
    // of the bar it was called on, so the first slider still shows 70.
    a->TakeDamaging(30);
    b->TakeDamaging(30);
    EXPECT_EQ(HealthBar::currentHealth, 40);
    EXPECT_FLOAT_EQ(b->slider->value(), 40);
    EXPECT_FLOAT_EQ(a->slider->value(), 70);
    b->SetHealth(90);
    EXPECT_FLOAT_EQ(b->slider->value(), 90);
    EXPECT_TRUE(logs().Contains(engine::LogLevel::Info, "40"));
}

}  // namespace
}  // namespace level_test
