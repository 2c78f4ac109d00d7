/*
 * Describes sound clips to the type registry, so that a clip's length, waveform, sweep, envelope
 * and file can be set by name from data.
 */
#include "platform/audio/audio_clip.h"

#include "platform/scene_io/type_registry.h"

namespace engine {

void AudioClip::Register(TypeRegistry& r) {
    // The enum goes in ahead of the asset whose wave field has this type.
    r.Enum<ClipWave>("ClipWave", {{"Sine", ClipWave::Sine},
                                  {"Square", ClipWave::Square},
                                  {"Saw", ClipWave::Saw},
                                  {"Triangle", ClipWave::Triangle},
                                  {"Noise", ClipWave::Noise}});
    // The name is exposed for reading only, while the sound settings are writable.
    r.Asset<AudioClip>("AudioClip")
        .ReadOnly("name", &AudioClip::name)
        .Field("length", &AudioClip::length)
        .Field("wave", &AudioClip::wave)
        .Field("frequency", &AudioClip::frequency)
        .Field("endFrequency", &AudioClip::endFrequency)
        .Field("attack", &AudioClip::attack)
        .Field("release", &AudioClip::release)
        .Field("gain", &AudioClip::gain)
        .Field("vibrato", &AudioClip::vibrato)
        .Field("file", &AudioClip::file);
}

}  // namespace engine
