/*
 * Checks the skull's whole life: a hit lowers its health by an amount chosen by the gun tag on the
 * rig, and a later frame breaks it, spawns the effects and adds one to the tally. When the tally
 * reaches the level's total, the level completes and pays. Tests call DeductHealth directly in
 * place of a shot and then step frames, because the break is seen in the frame and not in the
 * call. Tables of cases rebuild the level for each gun.
 */
#include <gtest/gtest.h>

#include "level_fixture.h"

namespace level_test {
namespace {

class DestructableTest : public LevelFixture {};

TEST_F(DestructableTest, EachGunTagDealsItsDamageAndTheTaggedGunsDealItTwice) {
    struct Case {
        const char* tag;
        float removed;      // by one hit
        float deductAfter;  // what the skull keeps as its damage
    };
    // For most tags the gun's damage replaces the skull's own and is taken off twice:
    // "SpecialPlayer" sets 200 and removes 400. "Player10" sets 65 and removes it once, and
    // "Player" keeps the skull's own 25.
    const Case cases[] = {
        {"SpecialPlayer", 400, 200},   {"SpecialPlayer2", 500, 250}, {"SpecialPlayer3", 700, 350},
        {"SpecialPlayer4", 1000, 500}, {"Snipers", 300, 150},        {"Player2", 20, 10},
        {"Player3", 40, 20},           {"Player4", 60, 30},          {"Player5", 80, 40},
        {"Player6", 86, 43},           {"Player7", 90, 45},          {"Player8", 100, 50},
        {"Player9", 110, 55},          {"Player10", 65, 65},         {"Player", 25, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // Each case starts from an empty scene, so lookups by name cannot find a rig or skull of
        // the case before.
        runtime().LoadEmptyScene("Level");
        BuildLevel(5, 10, c.tag);
        // 5000 is far above the largest hit of 1000, so no case breaks the skull and its fields
        // can still be read.
        auto* skull = MakeSkull("Skull", 5000, 5000, 25);
        Step();
        skull->DeductHealth();
        EXPECT_FLOAT_EQ(5000 - skull->Enemyhealth, c.removed);
        EXPECT_FLOAT_EQ(skull->deductHealth, c.deductAfter);
    }
}

TEST_F(DestructableTest, HitsUntilTheSkullBreaks) {
    struct Case {
        const char* tag;
        float health, deduct;
        int hitsToBreak;
    };
    // The skull's own 10 has no effect for the tagged guns, as "Player3" replaces it with 20 and
    // takes 40 a hit. Health of exactly 0 counts as broken: 130 less two hits of 65.
    const Case cases[] = {
        {"Player3", 100, 10, 3},   // 60, 20, -20
        {"Player10", 130, 10, 2},  // 65, 0
        {"Player", 100, 25, 4},    // the first gun: the skull's own damage, once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        runtime().LoadEmptyScene("Level");
        BuildLevel(5, 10, c.tag);
        MakeSkull("Skull", c.health, c.health, c.deduct);
        Step();
        for (int hit = 1; hit <= c.hitsToBreak; ++hit) {
            // This has to be an ASSERT, because the next line dereferences the result.
            ASSERT_NE(runtime().Find("Skull"), nullptr) << "broke before hit " << hit;
            // The skull is found by name for each hit instead of through a kept pointer, which
            // would dangle once the skull is destroyed.
            runtime().Find("Skull")->GetComponent<Destructable>()->DeductHealth();
            Step();
        }
        EXPECT_EQ(runtime().Find("Skull"), nullptr);
        EXPECT_EQ(runtime().Find("SkullBase"), nullptr) << "its second object goes with it";
        EXPECT_EQ(tally->targetValue, 1);
    }
}

TEST_F(DestructableTest, TheDestructionEffectFollowsTheGun) {
    struct Case {
        const char* tag;
        const char* first;
        const char* second;  // nullptr: one effect only
    };
    const Case cases[] = {
        {"SpecialPlayer", "SG1", nullptr},
        {"SpecialPlayer2", "SG2", nullptr},
        {"SpecialPlayer3", "SG3", nullptr},
        {"SpecialPlayer4", "SG4", nullptr},
        {"Snipers", "SkullEffect", nullptr},
        {"Player", "SkullEffect", "BoneBurstEffect"},
        {"Player6", "SkullEffect", "BoneBurstEffect"},
        {"Player10", "SkullEffect", "BoneBurstEffect"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        runtime().LoadEmptyScene("Level");
        BuildLevel(5, 10, c.tag);
        // With no health from the start, the skull breaks in its first frame and needs no hit.
        MakeSkull("Skull", 0, 100, 10, {3, 1, 7});
        Step();
        int spawned = 0;
        // Adding up the six names also catches an effect that belongs to another gun, which the
        // lookup of the expected name would miss.
        for (const char* name : {"SG1", "SG2", "SG3", "SG4", "SkullEffect", "BoneBurstEffect"}) spawned += Count(name);
        EXPECT_EQ(spawned, c.second ? 2 : 1);
        engine::GameObject* effect = runtime().Find(c.first);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->transform().position(), (engine::Vector3{3, 1, 7}));
        // MakeSkull turns the skull by 90 degrees, so an effect that copied its rotation would
        // fail here.
        EXPECT_EQ(effect->transform().rotation(), engine::Quaternion::identity()) << "not the skull's rotation";
        EXPECT_TRUE(effect->GetComponent<engine::ParticleSystem>()->isPlaying());
        if (c.second) {
            EXPECT_EQ(Count(c.second), 1);
        }
    }
}

TEST_F(DestructableTest, WithoutAGunTagASkullIsDamagedButWaitsToBreak) {
    BuildLevel(1, 10, "Untagged");
    auto* skull = MakeSkull("Skull", 30, 100, 40);
    Step();
    skull->DeductHealth();
    // With no gun tag the skull's own 40 is taken once, and health may go below zero: 30 - 40 =
    // -10.
    EXPECT_FLOAT_EQ(skull->Enemyhealth, -10);
    Step(3);
    ASSERT_NE(runtime().Find("Skull"), nullptr);
    EXPECT_EQ(tally->targetValue, 0);
    rig->SetTag("Player4");  // the rig arrives: the next frame breaks it
    Step();
    EXPECT_EQ(runtime().Find("Skull"), nullptr);
    EXPECT_EQ(tally->targetValue, 1);
    // The level has a total of 1, so this single break also completes it.
    EXPECT_EQ(prefs().GetInt("LevelComplete"), 1);
}

TEST_F(DestructableTest, HealthAboveItsMaximumIsCutOnTheFirstFrameAndTheBarFollowsHealth) {
    BuildLevel(5, 10, "Player");
    auto* skull = MakeSkull("Skull", 180, 100, 25);
    Step();
    EXPECT_FLOAT_EQ(skull->Enemyhealth, 100);
    skull->DeductHealth();
    // The slider is refreshed in the frame and not by the hit, so a step is needed first. Health
    // is then 100 - 25 = 75 of 100, which gives 0.75.
    Step();
    EXPECT_FLOAT_EQ(skull->slider->value(), 0.75f);
    EXPECT_FLOAT_EQ(skull->CalculateHealth(), 0.75f);
}

TEST_F(DestructableTest, APelletVolleyIsOneHitPerPellet) {
    BuildLevel(5, 10, "Player2");
    auto* skull = MakeSkull("Skull", 100, 100, 25);
    Step();
    // No frame runs between the calls, and each still counts: 100 - 3 x 20 = 40.
    for (int pellet = 0; pellet < 3; ++pellet) skull->DeductHealth();
    EXPECT_FLOAT_EQ(skull->Enemyhealth, 40);
}

TEST_F(DestructableTest, TheEarliestPendingHitHidesTheFeedback) {
    frameTime = 0.125f;  // exact in binary: hits at 0 s and 0.75 s
    BuildLevel(5, 10, "Player");
    auto* skull = MakeSkull("Skull", 1000, 1000, 1);
    Step();
    // Returns whether the health bar is shown, and checks that the shield and the blast are shown
    // or hidden along with it.
    auto shown = [&] {
        const bool bar = skull->healthBarUI->activeSelf();
        EXPECT_EQ(skull->EnemyShield->activeSelf(), bar);
        EXPECT_EQ(skull->SkullBlastEffect->activeSelf(), bar);
        return bar;
    };
    skull->DeductHealth();
    EXPECT_TRUE(shown());
    Step(6);
    skull->DeductHealth();
    Step();  // 0.875 s
    EXPECT_TRUE(shown());
    Step();  // 1.0 s: the first hit's sequence ends and is not put off by the second
    EXPECT_FALSE(shown());
    Step(6);  // past the second hit's second
    EXPECT_FALSE(shown());
    // Once the earlier sequences have run out, a new hit shows the feedback again.
    skull->DeductHealth();
    EXPECT_TRUE(shown());
}

TEST_F(DestructableTest, TheLastSkullCompletesTheLevelInTheFrameItBreaks) {
    prefs().SetInt("Coins", 0);
    BuildLevel(2, 10, "Snipers");
    auto* first = MakeSkull("Skull1", 100, 100, 1);
    MakeSkull("Skull2", 100, 100, 1, {2, 1, 5});
    Step();
    first->DeductHealth();  // 300: broken this frame
    // Reads the flag in the late update, after the ordinary updates of the same frame. The -1
    // means that the key has not been stored yet.
    struct Watch : engine::Component {
        int seen = -1;
        void OnLateUpdate() override { seen = prefs().GetInt("LevelComplete", -1); }
    };
    auto* watch = MakeWith<Watch>("Watch");
    Step();
    EXPECT_EQ(watch->seen, -1) << "one of two is not the level";
    EXPECT_EQ(tally->targetValue, 1);
    runtime().Find("Skull2")->GetComponent<Destructable>()->DeductHealth();
    Step();
    EXPECT_EQ(watch->seen, 1) << "completed within the frame, before its late step";
    // Two targets at 10 coins plus a fixed 300.
    EXPECT_EQ(prefs().GetInt("Coins"), 320);
    EXPECT_TRUE(rewardPanel->activeSelf());
}

TEST_F(DestructableTest, TwoSkullsBreakingInOneFrameCompleteTheLevelOnce) {
    prefs().SetInt("Coins", 0);
    prefs().SetInt("LevelNum", 1);
    // This gun takes 1000 a hit, so one hit each is enough for both skulls to break in the same
    // frame.
    BuildLevel(2, 10, "SpecialPlayer4");
    auto* a = MakeSkull("Skull1", 100, 100, 1);
    auto* b = MakeSkull("Skull2", 100, 100, 1);
    Step();
    a->DeductHealth();
    b->DeductHealth();
    Step();
    EXPECT_EQ(tally->targetValue, 2);
    // Paying once gives 2 x 10 + 300 = 320; a second completion in the frame would give 640 and
    // also move LevelNum on to 3.
    EXPECT_EQ(prefs().GetInt("Coins"), 320);
    EXPECT_EQ(prefs().GetInt("LevelNum"), 2);
    EXPECT_EQ(prefs().GetInt("PassedLevels"), 1);
    EXPECT_EQ(cry->plays(), 1);
    Step(5);
    EXPECT_EQ(tally->targetValue, 2) << "each skull counts once";
}

}  // namespace
}  // namespace level_test
