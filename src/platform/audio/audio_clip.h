#pragma once
// A sound: a named clip with its length. The headless game only needs to know how long
// it plays; the windowed one sounds it. There are no recorded sounds: a clip describes
// how to make itself (a tone, a noise burst or a sweep under an envelope), rendered
// once when first heard. A WAV file named by `file` (under the content folder) is used
// instead when it is there.
//
//   {"assets": [{"type": "AudioClip", "name": "Shot", "length": 0.4,
//                "wave": "Noise", "frequency": 900, "attack": 0.002, "release": 0.3}]}

#include <string>

#include "platform/scene_io/asset.h"

namespace engine {

class TypeRegistry;

enum class ClipWave { Sine, Square, Saw, Triangle, Noise };

class AudioClip final : public Asset {
public:
    float length = 0;  // seconds at pitch 1

    // --- how the clip sounds -----------------------------------------------------------------
    ClipWave wave = ClipWave::Sine;
    float frequency = 440;   // Hz at the start (for noise: how bright it is)
    float endFrequency = 0;  // Hz at the end of a sweep; 0: no sweep
    float attack = 0.01f;    // seconds to full loudness
    float release = 0.1f;    // seconds of fading out at the end
    float gain = 0.6f;       // loudness of the rendered clip, 0..1
    float vibrato = 0;       // Hz of a pitch wobble (laughs, cries); 0: none
    std::string file;        // a WAV file under the content folder; empty: rendered

    // The longest clip there is: rendering one is a buffer of length x rate samples.
    static constexpr float kMaxLength = 60;

    static void Register(TypeRegistry& registry);
};

}  // namespace engine
