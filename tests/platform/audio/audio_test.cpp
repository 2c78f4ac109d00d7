/*
 * Checks how audio sources keep time and count their plays, without listening to any output. Each
 * test makes clips of known length and sources to play them, steps frames of 1/64 s, then reads
 * the source's state. The runtime's audio service keeps a record of each play and a count of the
 * sources still active. Because the frame time is exact, tests can assert that a clip still plays
 * on its last frame but one and has ended on the next.
 */
#include "platform/audio/audio_service.h"
#include "platform/audio/audio_settings.h"
#include "platform/audio/audio_source.h"
#include "platform/scene_io/asset_database.h"
#include "support/services_fixture.h"

namespace engine::test {
namespace {

class AudioTest : public ServicesTest {
protected:
    AudioTest() { frameTime = 1.0f / 64.0f; }  // exact in binary: frame counts come out exact

    std::shared_ptr<AudioClip> Clip(std::string name, float length) {
        auto clip = AssetDatabase::Of(runtime()).Add<AudioClip>(std::move(name));
        clip->length = length;
        return clip;
    }
    // The clip is assigned after the component is added, so a new source has nothing to play by
    // itself and plays() counts the test's own calls.
    AudioSource* Source(std::string name, std::shared_ptr<AudioClip> clip = nullptr) {
        auto* source = MakeWith<AudioSource>(std::move(name));
        source->clip = std::move(clip);
        return source;
    }
    AudioService& service() { return AudioService::Of(runtime()); }
};

TEST_F(AudioTest, AClipEndsAfterItsLengthInGameTime) {
    struct Case {
        float timeScale, pitch;
        int frames;  // until a 0.5 s clip has ended, at 1/64 s a frame
    };
    // The frame count is 32 divided by time scale times the size of the pitch: time scale 0.5
    // gives 64, and pitch 2 gives 16. A pitch of -2 ends as soon as +2 does.
    for (const Case c : {Case{1, 1, 32}, Case{0.5f, 1, 64}, Case{2, 1, 16}, Case{1, 2, 16}, Case{1, -2, 16}}) {
        runtime().time().SetTimeScale(c.timeScale);
        auto* source = Source("Door", Clip("Creak", 0.5f));
        source->pitch = c.pitch;
        source->Play();
        Step(c.frames - 1);
        EXPECT_TRUE(source->isPlaying()) << "time scale " << c.timeScale << ", pitch " << c.pitch;
        // One frame short of the end. With 16 frames that is 0.5 - 0.03125 = 0.46875 s, measured
        // in clip time, so pitch is included.
        EXPECT_FLOAT_EQ(source->position(), 0.5f - 0.5f / static_cast<float>(c.frames));
        Step();
        EXPECT_FALSE(source->isPlaying()) << "time scale " << c.timeScale << ", pitch " << c.pitch;
        // A clip that has run out goes back to position 0, while its play count and last clip name
        // remain.
        EXPECT_EQ(source->position(), 0.0f);
        EXPECT_EQ(source->plays(), 1);
        EXPECT_EQ(source->lastPlayed(), "Creak");
    }
    EXPECT_EQ(service().activeSourceCount(), 0u) << "silent sources are not moved on";
}

TEST_F(AudioTest, ALoopingClipNeverEndsAndWrapsItsPosition) {
    auto* source = Source("Radio", Clip("Theme", 0.5f));
    source->loop = true;
    source->Play();
    Step(80);  // 1.25 s
    EXPECT_TRUE(source->isPlaying());
    // 1.25 s is two full laps of 0.5 s plus 0.25 s. Wrapping round does not count as another play.
    EXPECT_FLOAT_EQ(source->position(), 0.25f);
    EXPECT_EQ(source->plays(), 1);
}

TEST_F(AudioTest, OneShotsCountAsPlaysAndLeaveTheClipAlone) {
    auto theme = Clip("Theme", 10);
    auto shot = Clip("Shot", 0.25f);
    auto* radio = Source("Radio", theme);
    radio->Play();
    radio->PlayOneShot(shot);
    Step(8);
    radio->PlayOneShot(shot, 0.5f);
    // The clip and both shots each count. The shots overlap the theme as separate voices and do
    // not replace the source's clip.
    EXPECT_EQ(radio->plays(), 3);
    EXPECT_EQ(radio->lastPlayed(), "Shot");
    EXPECT_EQ(radio->clip, theme);
    EXPECT_EQ(radio->clipVoice().clip, theme);
    EXPECT_EQ(radio->oneShots().size(), 2u);
    Step(8);  // the first shot has run its 16 frames
    EXPECT_EQ(radio->oneShots().size(), 1u);

    // A source that only fires shots plays while a shot lasts.
    auto* gun = Source("Gun");
    gun->PlayOneShot(shot);
    Step(15);
    EXPECT_TRUE(gun->isPlaying());
    Step();
    EXPECT_FALSE(gun->isPlaying());
    EXPECT_EQ(gun->plays(), 1);

    radio->Stop();
    EXPECT_FALSE(radio->isPlaying());
    EXPECT_TRUE(radio->oneShots().empty());
    EXPECT_EQ(service().activeSourceCount(), 0u);

    // Records come in the order of the play calls, whichever source made them. The frame is the
    // number of steps taken before the call, so the gun's shot, fired after 8 + 8 steps, is at 16.
    const auto records = service().Records();
    ASSERT_EQ(records.size(), 4u);
    auto row = [](const AudioPlayRecord& r) {
        return r.source + " " + r.clip + " " + std::to_string(r.frame) + " " + std::to_string(r.volume) +
               (r.oneShot ? " shot" : "");
    };
    EXPECT_EQ(row(records[0]), "Radio Theme 0 1.000000");
    EXPECT_EQ(row(records[1]), "Radio Shot 0 1.000000 shot");
    EXPECT_EQ(row(records[2]), "Radio Shot 8 0.500000 shot");
    EXPECT_EQ(row(records[3]), "Gun Shot 16 1.000000 shot");
    EXPECT_EQ(service().playCount(), 4);
}

TEST_F(AudioTest, TheListenerPauseHoldsEverySourceWhereItIs) {
    auto shot = Clip("Shot", 0.25f);
    auto* door = Source("Door", Clip("Creak", 0.5f));
    door->Play();
    Step(8);
    AudioSettings::SetPaused(true);
    auto* gun = Source("Gun");
    gun->PlayOneShot(shot);  // starts, but waits at its start like everything else
    Step(100);
    // Under a listener pause a source still reports that it is playing, unlike one stopped by its
    // own Pause.
    EXPECT_TRUE(door->isPlaying());
    EXPECT_FLOAT_EQ(door->position(), 0.125f);
    EXPECT_TRUE(gun->isPlaying());
    EXPECT_EQ(gun->plays(), 1);

    AudioSettings::SetPaused(false);
    // None of the 100 paused frames count, so the shot needs its full 16 frames from here.
    Step(15);
    EXPECT_TRUE(gun->isPlaying());
    Step();
    EXPECT_FALSE(gun->isPlaying());
    // The door had 8 frames before the pause and 16 while the gun finished. These 7 bring it to
    // 31, and the next ends it.
    Step(7);
    EXPECT_TRUE(door->isPlaying());
    Step();
    EXPECT_FALSE(door->isPlaying()) << "24 frames after the pause, 32 in all";
}

TEST_F(AudioTest, APausedSourceResumesFromWhereItWas) {
    auto* door = Source("Door", Clip("Creak", 0.5f));
    door->Play();
    Step(8);
    door->Pause();
    EXPECT_FALSE(door->isPlaying());
    EXPECT_TRUE(door->isPaused());
    Step(100);
    EXPECT_FLOAT_EQ(door->position(), 0.125f);
    door->UnPause();
    // 8 frames were played before the pause, so 23 more make 31 of 32 and the clip is still
    // playing.
    Step(23);
    EXPECT_TRUE(door->isPlaying());
    Step();
    EXPECT_FALSE(door->isPlaying());

    door->Play();
    Step(4);
    door->Play();  // from the start again
    EXPECT_EQ(door->position(), 0.0f);
    // The first Play and the two here; UnPause does not count as a play.
    EXPECT_EQ(door->plays(), 3);
}

TEST_F(AudioTest, PlayOnAwakePlaysTheClipEachTimeTheSourceIsEnabled) {
    // A template: not live, so its source never plays itself.
    GameObject* door = runtime().CreateTemplateRoot("Door");
    auto* original = door->AddComponent<AudioSource>();
    original->clip = Clip("Creak", 0.5f);
    // Moves the frame count to 1, which is the frame the copy's first play is recorded with.
    Step();

    GameObject* copy = runtime().Instantiate(*door);
    auto* source = copy->GetComponent<AudioSource>();
    EXPECT_EQ(original->plays(), 0);
    // The copy plays as soon as it is instantiated, without waiting for a Step. It starts its own
    // count, and the template's stays at 0.
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->plays(), 1);

    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying()) << "disabling stops it";
    // Playing a disabled source logs a warning and adds neither a play nor a record. The three
    // plays are therefore the first enabling, the re-enabling and the object's reactivation.
    source->Play();
    EXPECT_TRUE(logs().Contains(LogLevel::Warning, "cannot play \"Creak\""));
    source->SetEnabled(true);
    copy->SetActive(false);
    EXPECT_FALSE(source->isPlaying()) << "hiding its object stops it";
    copy->SetActive(true);
    EXPECT_EQ(source->plays(), 3);

    const auto records = service().Records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].source, "Door");
    EXPECT_EQ(records[0].frame, 1);

    runtime().Destroy(copy);
    Step();
    EXPECT_EQ(service().activeSourceCount(), 0u);
}

}  // namespace
}  // namespace engine::test
