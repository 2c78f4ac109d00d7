#include "platform/audio/audio_clip.h"

#include "platform/scene_io/type_registry.h"

namespace engine {

void AudioClip::Register(TypeRegistry& r) {
    r.Asset<AudioClip>("AudioClip").ReadOnly("name", &AudioClip::name).Field("length", &AudioClip::length);
}

}  // namespace engine
