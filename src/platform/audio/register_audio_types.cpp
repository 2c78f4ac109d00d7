/*
 * Single entry point that passes the registry to each audio type's own Register, clips before
 * sources.
 */
#include "platform/audio/register_audio_types.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_settings.h"
#include "platform/audio/audio_source.h"

namespace engine {

void RegisterAudioTypes(TypeRegistry& r) {
    AudioClip::Register(r);
    AudioSource::Register(r);
    AudioSettings::Register(r);
}

}  // namespace engine
