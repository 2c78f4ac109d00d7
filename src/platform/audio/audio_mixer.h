#pragma once
// Mixes what the audio service's sources hold into stereo samples for the sound device.
//
// After each frame the mixer plays, for every sounding voice of every source (the clip
// and the one-shots), the stretch of the clip that the frame moved through, at the
// source's volume, times the one-shot's scale, the master volume (the listener's times
// the player's setting) and the fall-off with distance from the listener (full up to
// minDistance, silent beyond maxDistance). The sum goes through the master bus's limiter,
// so nothing clips at any volume. A paused listener, a muted or paused source gives
// silence. Clips are rendered once, the first time they are heard, and kept.

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_limiter.h"
#include "platform/math/vector3.h"

namespace engine {

class AudioClip;
class Runtime;

class AudioMixer {
public:
    static constexpr int kSampleRate = 44100;

    explicit AudioMixer(Runtime& runtime) : runtime_(runtime), limiter_(kSampleRate) {}

    float minDistance = 3;   // metres of full loudness
    float maxDistance = 45;  // metres where a source falls silent
    void SetListener(const Vector3& position) { listener_ = position; }

    // The frame just stepped, `realSeconds` long, as interleaved stereo floats
    // (resized to the frame's sample count; its room is kept).
    void MixFrame(float realSeconds, std::vector<float>& out);
    // A clip's rendered samples (mono, kSampleRate).
    const std::vector<float>& Samples(const AudioClip& clip);

private:
    float Attenuation(const Vector3& at) const;

    Runtime& runtime_;
    Vector3 listener_;
    AudioLimiter limiter_;
    std::unordered_map<const AudioClip*, std::vector<float>> rendered_;
};

}  // namespace engine
