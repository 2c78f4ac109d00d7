// The mixer's output for known clips: what a player hears, as numbers.

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_limiter.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_settings.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_synth.h"
#include "platform/core/game_object.h"
#include "platform/core/user_settings.h"
#include "support/services_fixture.h"

namespace engine::test {
namespace {

float Rms(const std::vector<float>& samples) {
    double sum = 0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return samples.empty() ? 0 : static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

class AudioMixerTest : public ServicesTest {
protected:
    void SetUp() override {
        tone = std::make_shared<AudioClip>();
        tone->name = "Tone";
        tone->length = 2;
        tone->wave = ClipWave::Square;  // a square wave's level is its amplitude
        tone->frequency = 441;
        tone->attack = 0;
        tone->release = 0;
        tone->gain = 0.5f;
        source = MakeWith<AudioSource>("Speaker");
        source->clip = tone;
        source->playOnAwake = false;
        mixer = std::make_unique<AudioMixer>(runtime());
    }
    // Steps a frame and mixes it, as the windowed loop does.
    float HeardNext() {
        Step();
        mixer->MixFrame(frameTime, out);
        return Rms(out);
    }

    std::shared_ptr<AudioClip> tone;
    AudioSource* source = nullptr;
    std::unique_ptr<AudioMixer> mixer;
    std::vector<float> out;
};

TEST_F(AudioMixerTest, AKnownClipAndVolumeGiveTheExpectedLevel) {
    EXPECT_FLOAT_EQ(HeardNext(), 0);  // nothing plays yet
    source->Play();
    source->SetVolume(0.5f);
    HeardNext();                      // started during the frame: heard from the next one
    EXPECT_EQ(out.size(), 2u * 735);  // 1/60 s of stereo at 44.1 kHz
    EXPECT_NEAR(HeardNext(), 0.25f, 0.01f);
    AudioSettings::SetMasterVolume(0.5f);
    EXPECT_NEAR(HeardNext(), 0.125f, 0.01f);
    // A one-shot adds to the clip.
    AudioSettings::SetMasterVolume(1);
    source->mute = true;
    EXPECT_FLOAT_EQ(HeardNext(), 0);
}

TEST_F(AudioMixerTest, ThePlayersVolumeSettingScalesEverySound) {
    source->Play();
    HeardNext();
    UserSettings::Of(runtime()).SetMasterVolume(0.5f);
    AudioSettings::SetMasterVolume(0.5f);
    EXPECT_NEAR(HeardNext(), 0.125f, 0.01f);  // 0.5 of the clip, of the listener, of the player's
    UserSettings::Of(runtime()).SetMasterVolume(0);
    EXPECT_FLOAT_EQ(HeardNext(), 0);
    AudioSettings::SetMasterVolume(1);
}

TEST_F(AudioMixerTest, APausedListenerOrSourceIsSilent) {
    source->Play();
    HeardNext();
    EXPECT_GT(HeardNext(), 0.2f);
    AudioSettings::SetPaused(true);
    EXPECT_FLOAT_EQ(HeardNext(), 0);
    AudioSettings::SetPaused(false);
    EXPECT_GT(HeardNext(), 0.2f);
    source->Pause();
    EXPECT_FLOAT_EQ(HeardNext(), 0);
}

TEST_F(AudioMixerTest, DistanceFromTheListenerFadesASourceOut) {
    source->Play();
    HeardNext();
    mixer->SetListener({0, 0, 0});
    const float near = HeardNext();
    source->transform().SetPosition({0, 0, (mixer->minDistance + mixer->maxDistance) / 2});
    const float middle = HeardNext();
    source->transform().SetPosition({0, 0, mixer->maxDistance + 1});
    const float far = HeardNext();
    EXPECT_GT(near, middle);
    EXPECT_GT(middle, 0);
    EXPECT_FLOAT_EQ(far, 0);
}

TEST_F(AudioMixerTest, NothingPassesTheLimitersCeilingAtAnyVolume) {
    // Eight speakers at full level sum to four times full scale: a volley in a small room.
    source->SetVolume(1);
    source->Play();
    for (int i = 0; i < 7; ++i) {
        auto* more = MakeWith<AudioSource>("More");
        more->clip = tone;
        more->playOnAwake = false;
        more->Play();
    }
    tone->gain = 1;
    for (float volume : {0.1f, 0.51f, 1.0f}) {
        UserSettings::Of(runtime()).SetMasterVolume(volume);
        float loudest = 0;
        for (int frame = 0; frame < 20; ++frame) {
            HeardNext();
            for (float s : out) loudest = std::max(loudest, std::fabs(s));
        }
        EXPECT_LE(loudest, AudioLimiter::kCeiling) << "volume " << volume;
        EXPECT_GT(loudest, 0.8f * AudioLimiter::kCeiling) << "volume " << volume;  // lowered, not silenced
    }
}

TEST_F(AudioMixerTest, TheLimiterLetsGoAfterALoudPeak) {
    AudioLimiter limiter(44100, 0.1f);
    std::vector<float> loud(2 * 441, 3.0f), quiet(2 * 44100, 0.2f);
    limiter.Process(loud);
    EXPECT_NEAR(loud.back(), AudioLimiter::kCeiling, 1e-5f);
    limiter.Process(quiet);  // a second later the gain is back to (almost) one
    EXPECT_NEAR(quiet.back(), 0.2f, 1e-3f);
    EXPECT_LT(quiet.front(), 0.2f * 0.5f);  // but not at once: no pumping click
}

TEST_F(AudioMixerTest, RenderedClipsFollowTheirDescription) {
    // Length, envelope and sweep: a noise burst fades out, a sweep ends where it says.
    AudioClip burst;
    burst.length = 0.5f;
    burst.wave = ClipWave::Noise;
    burst.frequency = 2000;
    burst.attack = 0;
    burst.release = 0.5f;
    const std::vector<float> a = RenderClip(burst, 44100, dataDir());
    ASSERT_EQ(a.size(), 22050u);
    const std::vector<float> head(a.begin(), a.begin() + 2000), tail(a.end() - 2000, a.end());
    EXPECT_GT(Rms(head), 4 * Rms(tail));
    EXPECT_EQ(RenderClip(burst, 44100, dataDir()), a);  // the same every time

    AudioClip sweep;
    sweep.length = 1;
    sweep.frequency = 100;
    sweep.endFrequency = 1000;
    sweep.attack = sweep.release = 0;
    const std::vector<float> s = RenderClip(sweep, 44100, dataDir());
    auto crossings = [](const float* p, int n) {
        int c = 0;
        for (int i = 1; i < n; ++i) c += (p[i - 1] < 0) != (p[i] < 0);
        return c;
    };
    // About 2 crossings per cycle: ~100 Hz at the start, ~1000 Hz at the end.
    EXPECT_NEAR(crossings(s.data(), 4410) / 0.1, 2 * 110, 40);
    EXPECT_NEAR(crossings(s.data() + s.size() - 4410, 4410) / 0.1, 2 * 950, 150);
}

TEST_F(AudioMixerTest, AWavFileNamedByTheClipIsUsed) {
    // A 16-bit mono file at 22.05 kHz of constant half level, resampled to 44.1 kHz.
    std::vector<unsigned char> wav = {'R', 'I', 'F', 'F', 0,  0, 0,   0,   'W', 'A',  'V',  'E', 'f', 'm',  't',
                                      ' ', 16,  0,   0,   0,  1, 0,   1,   0,   0x22, 0x56, 0,   0,   0x44, 0xac,
                                      0,   0,   2,   0,   16, 0, 'd', 'a', 't', 'a',  200,  0,   0,   0};
    for (int i = 0; i < 100; ++i) {
        wav.push_back(0x00);
        wav.push_back(0x40);
    }
    WriteFile("content/sounds/half.wav", std::string(wav.begin(), wav.end()));
    AudioClip clip;
    clip.length = 1;
    clip.file = "sounds/half.wav";
    const std::vector<float> s = RenderClip(clip, 44100, dataDir() / "content");
    ASSERT_EQ(s.size(), 200u);
    EXPECT_NEAR(s[50], 0.5f, 1e-3f);
    clip.file = "sounds/missing.wav";  // not there: rendered from the description
    EXPECT_EQ(RenderClip(clip, 44100, dataDir() / "content").size(), 44100u);
}

}  // namespace
}  // namespace engine::test
