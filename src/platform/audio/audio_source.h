#pragma once
// A sound emitter on a scene object: its clip (music, a door, a gun) and any number of
// one-shots on top (each shot of a rifle). The audio service moves playing sources on
// in game time; the mixer (audio_mixer.h) turns what they hold into sound.
//
// A non-looping clip ends after its length (divided by the pitch) of game time; a
// looping one never ends. Disabling the source or hiding its object stops it; with
// playOnAwake it plays its clip again each time it is enabled.

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

namespace engine {

class AudioService;
class TypeRegistry;

class AudioSource final : public Component {
public:
    // One sound playing on the source: its clip or a one-shot.
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        double position = 0;  // seconds into the clip
        float volumeScale = 1;
    };

    AudioSource() = default;
    // Copies go through the registered fields, never with the service's bookkeeping.
    AudioSource(const AudioSource&) = delete;
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;
    float pitch = 1;  // the rate of play: at 2 a clip plays in half its length

    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0..1

    // The clip or a one-shot is sounding (a paused source is not).
    bool isPlaying() const { return !paused_ && (main_.clip || !oneShots_.empty()); }
    bool isPaused() const { return paused_; }
    // Plays started on this source since it was made, one-shots included.
    int plays() const { return plays_; }
    // Name of the clip that started last, empty before the first play.
    const std::string& lastPlayed() const { return lastPlayed_; }
    // Position in the clip, seconds; 0 when the clip is not playing.
    float position() const { return static_cast<float>(main_.position); }
    // What is sounding, for the mixer: the clip (clip empty when it is not playing)
    // and the one-shots.
    const Voice& clipVoice() const { return main_; }
    const std::vector<Voice>& oneShots() const { return oneShots_; }

    // Starts the clip from its beginning (again, if it was playing).
    void Play();
    // Silences the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    // Plays `clip` once on top of whatever plays, leaving the source's own clip alone.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip);
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale);

    // The audio service's step: moves every voice on by `seconds` of game time.
    // Returns false once nothing is left to play.
    bool Advance(float seconds);

    static void Register(TypeRegistry& registry);

private:
    friend class AudioService;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    bool CanStart(const AudioClip* clip);
    void Started(const AudioClip& clip, float volumeScale, bool oneShot);
    void Settle();  // hands the source back to the service once it is silent

    AudioService* service_ = nullptr;  // set while the service moves this source on
    Voice main_;
    std::vector<Voice> oneShots_;
    bool paused_ = false;
    float volume_ = 1;
    int plays_ = 0;
    std::string lastPlayed_;
};

}  // namespace engine
