/*
 * Describes sound clips to the type registry: the names data may give a waveform, then the clip's
 * fields with the limits their values must keep. Length, attack and release share one upper bound,
 * which also bounds the buffer a clip is rendered into.
 */
#include "platform/audio/audio_clip.h"

#include "platform/files/regular_file.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

void AudioClip::Register(TypeRegistry& r) {
    r.Enum<ClipWave>("ClipWave", {{"Sine", ClipWave::Sine},
                                  {"Square", ClipWave::Square},
                                  {"Saw", ClipWave::Saw},
                                  {"Triangle", ClipWave::Triangle},
                                  {"Noise", ClipWave::Noise}});
    r.Asset<AudioClip>("AudioClip")
        .ReadOnly("name", &AudioClip::name)
        .Field("length", &AudioClip::length)
        .Range(0, kMaxLength)
        .Field("wave", &AudioClip::wave)
        .Field("frequency", &AudioClip::frequency)
        .Field("endFrequency", &AudioClip::endFrequency)
        .Field("attack", &AudioClip::attack)
        .Range(0, kMaxLength)
        .Field("release", &AudioClip::release)
        .Range(0, kMaxLength)
        .Field("gain", &AudioClip::gain)
        .Field("vibrato", &AudioClip::vibrato)
        .Field("file", &AudioClip::file)
        .Check(
            [](const Json& j) {
                // Empty passes because it means the clip is rendered from its fields; a value that
                // is not a string is not judged here.
                return !j.is_string() || j.get_ref<const std::string&>().empty() ||
                       StaysInsideFolder(j.get<std::string>());
            },
            "a path inside the content folder (relative, without \"..\")");
}

}  // namespace engine
