/*
 * Checks when particle effects start, stop and count their plays, and which of them the registry
 * lists. Tests that need templates write them as JSON, mount the folder, spawn instances and then
 * advance the game with Step, so mounting has to come before the first Spawn. Each frame lasts
 * exactly 1/64 s, which lets a test name the very frame on which an effect ends.
 */
#include "platform/fx/particle_registry.h"
#include "platform/fx/particle_system.h"
#include "support/services_fixture.h"

namespace engine::test {
namespace {

class FxTest : public ServicesTest {
protected:
    FxTest() { frameTime = 1.0f / 64.0f; }  // exact in binary: frame counts come out exact

    // An effect as the game ships them: a template file carrying a particle system.
    GameObject* Spawn(std::string_view effect) {
        GameObject* source = runtime().FindTemplate(effect);
        return source ? runtime().Instantiate(*source, Vector3(1, 2, 3), Quaternion::identity()) : nullptr;
    }
    void MountEffects() {
        WriteFile("content/scenes.json", R"({"scenes": []})");
        WriteFile("content/templates/Sparks.json",
                  R"({"object": {"components": [{"type": "ParticleSystem", "duration": 0.25, "loop": false}]}})");
        // Leaves out loop, yet the tests expect Smoke to keep cycling, so they also hold loop's
        // default to true.
        WriteFile("content/templates/Smoke.json",
                  R"({"object": {"components": [{"type": "ParticleSystem", "duration": 0.25}]}})");
        const auto errors = Mount("content");
        // A failed assert returns from this helper only, not from the test that called it. The
        // message is built on failure alone, so front() is not reached on an empty list.
        ASSERT_TRUE(errors.empty()) << errors.front();
    }
};

TEST_F(FxTest, AnEffectTemplatePlaysOnAwakeAndAOneShotEffectStopsAfterItsDuration) {
    MountEffects();
    struct Case {
        const char* effect;
        float timeScale;
        int frames;  // until it stops; 0: never
    };
    // A quarter second is 16 frames of 1/64 s. At half speed a frame adds 1/128 s, so the same
    // effect needs 32.
    for (const Case c : {Case{"Sparks", 1, 16}, Case{"Sparks", 0.5f, 32}, Case{"Smoke", 1, 0}}) {
        runtime().time().SetTimeScale(c.timeScale);
        GameObject* effect = Spawn(c.effect);
        ASSERT_NE(effect, nullptr);
        auto* particles = effect->GetComponent<ParticleSystem>();
        EXPECT_TRUE(particles->isPlaying()) << c.effect;
        EXPECT_EQ(particles->plays(), 1);
        // Smoke has no stopping frame, so it runs 40 frames, 0.625 s: two full cycles of 0.25 s,
        // then 0.125 s into the third, the cycleTime expected below.
        const int frames = c.frames ? c.frames : 40;
        // One frame short of the end it must still play, so stopping early fails as surely as
        // stopping late.
        Step(frames - 1);
        EXPECT_TRUE(particles->isPlaying()) << c.effect << " at time scale " << c.timeScale;
        Step();
        EXPECT_EQ(particles->isPlaying(), c.frames == 0) << c.effect << " at time scale " << c.timeScale;
        if (c.frames == 0) {
            EXPECT_FLOAT_EQ(particles->cycleTime(), 0.125f) << "a looping cycle starts over";
        }
    }
    EXPECT_EQ(runtime().FindTemplate("Sparks")->GetComponent<ParticleSystem>()->plays(), 0)
        << "the template itself never plays";
}

TEST_F(FxTest, PlayWhilePlayingCarriesOnAndStopEndsAtOnce) {
    auto* particles = MakeWith<ParticleSystem>("Muzzle");  // plays on awake
    particles->loop = false;
    particles->duration = 0.25f;
    Step(8);
    particles->Play();
    EXPECT_EQ(particles->plays(), 1) << "already playing: it carries on";
    // 8 + 8 frames make 0.25 s from awake. Had the second Play restarted the cycle, the effect
    // would run until frame 24.
    Step(8);
    EXPECT_FALSE(particles->isPlaying()) << "the end is counted from the first start";

    particles->Play();
    particles->Stop();
    EXPECT_FALSE(particles->isPlaying());
    EXPECT_EQ(particles->cycleTime(), 0.0f);
    // Each start from a stopped state counts: awake made 1, the Play after the natural end 2, this
    // one 3.
    particles->Play();
    EXPECT_EQ(particles->plays(), 3);

    particles->gameObject().SetActive(false);
    EXPECT_FALSE(particles->isPlaying()) << "hiding its object stops it";
    particles->gameObject().SetActive(true);
    EXPECT_TRUE(particles->isPlaying());
    EXPECT_EQ(particles->plays(), 4);
}

TEST_F(FxTest, TheRegistryHoldsTheShownEnabledSystemsInCreationOrder) {
    MountEffects();
    GameObject* a = Spawn("Sparks");
    GameObject* b = Spawn("Smoke");
    // A reference to the live list, so the checks below see each change without asking the
    // registry again.
    const auto& listed = ParticleRegistry::Of(runtime()).systems().items();
    auto* pa = a->GetComponent<ParticleSystem>();
    auto* pb = b->GetComponent<ParticleSystem>();
    EXPECT_EQ(listed, (std::vector<ParticleSystem*>{pa, pb}));
    a->SetActive(false);
    EXPECT_EQ(listed, (std::vector<ParticleSystem*>{pb}));
    a->SetActive(true);  // back in its place, not at the end
    EXPECT_EQ(listed, (std::vector<ParticleSystem*>{pa, pb}));
    pb->SetEnabled(false);
    EXPECT_EQ(listed, (std::vector<ParticleSystem*>{pa}));
    runtime().Destroy(a);
    // After this frame the destroyed system is gone; pb still exists but is disabled, so neither
    // is listed.
    Step();
    EXPECT_TRUE(listed.empty());
}

TEST_F(FxTest, ALookIsReadFromSceneData) {
    WriteFile("content/scenes.json", R"({"scenes": []})");
    WriteFile("content/templates/Hole.json", R"({"object": {"components": [{"type": "ParticleSystem",
        "look": "Mark", "count": 1, "size": 0.05, "color": [0.1, 0.1, 0.1, 0.8]}]}})");
    const auto errors = Mount("content");
    ASSERT_TRUE(errors.empty()) << errors.front();
    const auto* hole = Spawn("Hole")->GetComponent<ParticleSystem>();
    EXPECT_EQ(hole->look, ParticleLook::Mark);
    EXPECT_FLOAT_EQ(hole->size, 0.05f);
    EXPECT_FLOAT_EQ(hole->color.a, 0.8f);
}

}  // namespace
}  // namespace engine::test
