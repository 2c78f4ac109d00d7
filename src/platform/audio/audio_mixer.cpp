/*
 * Turns the frame just played into interleaved stereo: voices of enabled, unmuted, unpaused
 * sources are added into one buffer, and the limiter then runs over the sum. Voice positions are
 * only read here, so the audio service must have moved them on before MixFrame is called. Game
 * time decides how much of a clip is heard, real time how many samples it fills.
 */
#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/audio_settings.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_synth.h"
#include "platform/core/runtime.h"
#include "platform/core/transform.h"
#include "platform/core/user_settings.h"

namespace engine {

const std::vector<float>& AudioMixer::Samples(const AudioClip& clip) {
    auto it = rendered_.find(&clip);
    // The cache goes by the clip's address, so later edits to its fields are not heard. References
    // handed out stay valid as the map grows.
    if (it == rendered_.end())
        it = rendered_.emplace(&clip, RenderClip(clip, kSampleRate, runtime_.application().contentPath())).first;
    return it->second;
}

float AudioMixer::Attenuation(const Vector3& at) const {
    const float d = (at - listener_).magnitude();
    if (d <= minDistance) return 1;
    if (d >= maxDistance) return 0;
    const float t = (d - minDistance) / (maxDistance - minDistance);
    // Squared fall-off: with the default distances, a source 24 m away has t = 0.5 and a gain of
    // 0.25.
    return (1 - t) * (1 - t);
}

void AudioMixer::MixFrame(float realSeconds, std::vector<float>& out) {
    const auto frames = static_cast<std::size_t>(std::max(realSeconds, 0.0f) * kSampleRate + 0.5f);
    out.assign(frames * 2, 0.0f);
    if (frames == 0 || AudioSettings::paused()) return;
    auto* service = runtime_.GetService<AudioService>();
    if (!service) return;
    // The game's listener volume, under the player's own from the settings menu.
    const float master = AudioSettings::masterVolume() * UserSettings::Of(runtime_).masterVolume();
    const double gameSeconds = runtime_.time().deltaTime();
    service->activeSources().ForEach([&](const AudioSource& playing) {
        const AudioSource* source = &playing;
        if (source->mute || source->isPaused() || !source->isActiveAndEnabled()) return;
        const float gain = source->volume() * master * Attenuation(source->transform().position());
        if (gain <= 0) return;
        const double step = gameSeconds * std::abs(static_cast<double>(source->pitch));
        auto play = [&](const AudioSource::Voice& voice, bool looping) {
            if (!voice.clip) return;
            const std::vector<float>& samples = Samples(*voice.clip);
            if (samples.empty()) return;
            const double length = static_cast<double>(samples.size()) / kSampleRate;
            // The position already stands at the frame's end, so the stretch starts one step
            // earlier. At half time scale a 1/60 s frame spreads 1/120 s of clip over 735 sample
            // frames, which also lowers its pitch.
            const double end = voice.position, begin = end - step;
            const float g = gain * voice.volumeScale;
            for (std::size_t i = 0; i < frames; ++i) {
                double t = begin + step * (static_cast<double>(i) / static_cast<double>(frames));
                // Just after a lap ends, begin is negative; adding a length first lands in the
                // clip's tail, since fmod keeps the sign.
                if (looping && length > 0) t = std::fmod(t + length, length);
                if (t < 0 || t >= length) continue;
                const float s = samples[static_cast<std::size_t>(t * kSampleRate)] * g;
                out[2 * i] += s;
                out[2 * i + 1] += s;
            }
        };
        play(source->clipVoice(), source->loop);
        for (const AudioSource::Voice& shot : source->oneShots()) play(shot, false);
    });
    limiter_.Process(out);
}

}  // namespace engine
