/*
 * Runs the playback state of one emitter: a main voice for its clip and a list of one-shot voices
 * on top. Starting either kind passes the same check, then registers the source with the audio
 * service, which calls Advance each frame until no voice is left. The pause flag is shared by all
 * voices, so pausing, resuming and stopping act on the clip and the shots together.
 */
#include "platform/audio/audio_source.h"

#include <cmath>

#include "platform/audio/audio_service.h"
#include "platform/core/log.h"
#include "platform/core/runtime.h"
#include "platform/math/mathf.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

namespace {
// Frame times summed in floating point land a hair either side of a clip's end; a
// clip that is within a microsecond of its end has ended.
constexpr double kEndTolerance = 1e-6;
}  // namespace

AudioSource::~AudioSource() {
    // The service's list refers to this object, so it must leave the list before it is gone.
    if (service_) service_->Untrack(*this);
}

void AudioSource::SetVolume(float volume) { volume_ = Mathf::Clamp01(volume); }

void AudioSource::Play() {
    // A refused play returns before anything changes, so a sound already running goes on.
    if (!CanStart(clip.get())) return;
    // The voice shares ownership of the clip, so assigning another one to the field does not
    // disturb what is playing.
    main_.clip = clip;
    main_.position = 0;
    main_.volumeScale = 1;
    // Also lets paused one-shots go on. PlayOneShot leaves the flag alone, so a shot added to a
    // paused source waits.
    paused_ = false;
    Started(*clip, 1, false);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& shot) { PlayOneShot(shot, 1); }

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& shot, float volumeScale) {
    if (!CanStart(shot.get())) return;
    if (oneShots_.capacity() == 0) oneShots_.reserve(8);  // a burst of shots rarely holds more
    oneShots_.push_back({shot, 0, volumeScale});
    Started(*shot, volumeScale, true);
}

void AudioSource::Stop() {
    main_ = {};
    oneShots_.clear();
    paused_ = false;
    Settle();
}

void AudioSource::Pause() {
    // A silent source ignores the call; otherwise the flag would linger and hold back the next
    // one-shot.
    if (main_.clip || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

bool AudioSource::Advance(float seconds) {
    if (!paused_) {
        // A negative pitch plays backwards in a mixer; either way the clip takes
        // length / |pitch| to run through.
        const double step = static_cast<double>(seconds) * std::abs(static_cast<double>(pitch));
        if (main_.clip) {
            main_.position += step;
            const double length = main_.clip->length;
            // The flag is read at every step, so clearing it during play lets the clip finish its
            // current round. A 2 s loop at 1.9 that moves 0.3 wraps to 0.2; a zero length is kept
            // out of fmod, which would give NaN.
            if (loop)
                main_.position = length > 0 ? std::fmod(main_.position, length) : 0.0;
            else if (main_.position + kEndTolerance >= length)
                main_ = {};
        }
        for (Voice& v : oneShots_) v.position += step;
        // The clip pointer needs no test here, since CanStart turns null clips away before a voice
        // is made.
        std::erase_if(oneShots_, [](const Voice& v) { return v.position + kEndTolerance >= v.clip->length; });
    }
    // A paused source keeps its voices and so answers true, which keeps it in the service's list.
    return main_.clip || !oneShots_.empty();
}

// The service comes with the first source rather than with its first play, which may
// come from inside another service's step.
void AudioSource::OnCreate() { AudioService::Of(runtime()); }

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

// A missing clip or an unattached source is refused silently; a disabled or hidden one also logs a
// warning.
bool AudioSource::CanStart(const AudioClip* what) {
    if (!what || !attached()) return false;
    if (!isActiveAndEnabled()) {
        log().Warning("An audio source that is disabled or hidden cannot play \"" + what->name + "\"", this);
        return false;
    }
    return true;
}

void AudioSource::Started(const AudioClip& what, float volumeScale, bool oneShot) {
    ++plays_;
    lastPlayed_ = what.name;
    AudioService& service = AudioService::Of(runtime());
    service.Track(*this);
    // The recorded volume leaves out mute, master volume and distance, which are applied in the
    // mixer.
    service.RecordPlay(*this, what, volume_ * volumeScale, oneShot);
}

void AudioSource::Settle() {
    if (service_ && !main_.clip && oneShots_.empty()) service_->Untrack(*this);
}

void AudioSource::Register(TypeRegistry& r) {
    using Shot = void (AudioSource::*)(const std::shared_ptr<AudioClip>&);
    using ScaledShot = void (AudioSource::*)(const std::shared_ptr<AudioClip>&, float);
    // PlayOneShot is registered once per overload; the casts pick which one each entry means.
    r.Component<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume, &AudioSource::SetVolume)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("mute", &AudioSource::mute)
        .Field("pitch", &AudioSource::pitch)
        .ReadOnly("isPlaying", &AudioSource::isPlaying)
        .ReadOnly("isPaused", &AudioSource::isPaused)
        .ReadOnly("plays", &AudioSource::plays)
        .ReadOnly("lastPlayed", &AudioSource::lastPlayed)
        .ReadOnly("time", &AudioSource::position)
        .Operation("Play", &AudioSource::Play)
        .Operation("Stop", &AudioSource::Stop)
        .Operation("Pause", &AudioSource::Pause)
        .Operation("UnPause", &AudioSource::UnPause)
        .Operation("PlayOneShot", static_cast<Shot>(&AudioSource::PlayOneShot))
        .Operation("PlayOneShot", static_cast<ScaledShot>(&AudioSource::PlayOneShot));
}

}  // namespace engine
