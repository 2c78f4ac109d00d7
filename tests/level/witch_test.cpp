/*
 * Drives the witch and spawn point components through a simulated runtime at ten frames a second
 * and checks the results after each step. The fixture builds a witch with clips, shield and laugh,
 * lets her idle, and the tests then call her hit and death methods directly. Time passes only in
 * Step, so timers are checked by counting frames.
 */
#include <gtest/gtest.h>

#include "level/witch_instantiate.h"
#include "level_fixture.h"

namespace level_test {
namespace {

class WitchTest : public LevelFixture {
protected:
    engine::GameObject* shield = nullptr;
    engine::AudioSource* laugh = nullptr;
    void SetUp() override {
        frameTime = 0.1f;
        // Activation is held until every reference is set, so the witch does not start with a null
        // shield, laugh or clip player.
        runtime().HoldActivation();
        auto* o = Make("Witch");
        witch = o->AddComponent<WitchHit>();
        witchClips = WitchClips(o);
        witch->witch = witchClips;
        shield = Make("Shield", o);
        shield->SetActive(false);
        witch->shield = shield;
        laugh = o->AddComponent<engine::AudioSource>();
        laugh->playOnAwake = false;
        laugh->clip = Clip("Laugh", 1.5f);
        witch->witchLaugh = laugh;
        runtime().ReleaseActivation();
        Step();  // her first frame
        ASSERT_EQ(witchClips->playing(), "idleBreathe");
    }
};

// Each hit starts its own half-second shield timer, and a new hit does not cancel the earlier
// ones. The hit at 0.3 s therefore drops the shield at 0.8 s, although the hit at 0.6 s raised it
// again and its own half second would last until 1.1 s.
TEST_F(WitchTest, EarlierHitsDropTheShieldAndResumeTheIdle) {
    // Frames of 0.1 s; hits at 0, 0.3 and 0.6 s.
    const bool shieldAfterFrame[] = {true,  true, true,  true,  false,   // 0.1 .. 0.5: the first hit's half second
                                     false, true, false, false, false};  // 0.6 hit, 0.8 the second hit's timer
    for (int frame = 0; frame < 10; ++frame) {
        if (frame == 0 || frame == 3 || frame == 6) {
            const int playsBefore = laugh->plays();
            witch->EnableShield();
            EXPECT_TRUE(shield->activeSelf());
            EXPECT_EQ(witchClips->playing(), "castSpell1");
            EXPECT_EQ(laugh->plays(), playsBefore + 1) << "the laugh starts again with each hit";
            EXPECT_FLOAT_EQ(laugh->position(), 0);
        }
        Step();
        EXPECT_EQ(shield->activeSelf(), shieldAfterFrame[frame]) << "after " << (frame + 1) * 0.1 << " s";
    }
    // The loop ended at 1.0 s. The return to idle also counts from the first hit, not from the
    // last one at 0.6 s.
    Step(9);  // 1.9 s
    EXPECT_EQ(witchClips->playing(), "castSpell1");
    Step();  // 2.0 s: two seconds after the first hit
    EXPECT_EQ(witchClips->playing(), "idleBreathe");
}

TEST_F(WitchTest, DeathPlaysSlowedAndHitsAfterItStillCast) {
    witch->WitchDeath();
    EXPECT_EQ(witchClips->playing(), "death");
    EXPECT_FLOAT_EQ(witchClips->playingSpeed(), 0.75f);
    witch->EnableShield();  // she is beyond hurting; the hit only casts
    EXPECT_EQ(witchClips->playing(), "castSpell1");
}

TEST_F(WitchTest, ASpawnPointPlacesTheWitchTemplateAtItsPlace) {
    auto* source = Make("WitchModel");
    source->AddComponent<WitchHit>();
    auto* model = runtime().AddTemplate("WitchModel", *source);
    // With the source gone, the only object Find and Count can meet under this name is the one
    // spawned from the template.
    runtime().DestroyImmediate(source);
    auto* point = Make("WitchSpawn");
    point->transform().SetPosition({4, 0, 9});
    point->transform().SetRotation(engine::Quaternion::Euler(0, 180, 0));
    point->AddComponent<WitchInstantiate>()->WitchInsta = model;
    Step();
    engine::GameObject* spawned = runtime().Find("WitchModel");
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->transform().position(), (engine::Vector3{4, 0, 9}));
    EXPECT_EQ(spawned->transform().rotation(), point->transform().rotation());
    // Three more frames would show a spawner that repeats itself every frame.
    Step(3);
    EXPECT_EQ(Count("WitchModel"), 1) << "once, on its first frame";
}

}  // namespace
}  // namespace level_test
