/*
 * The source is looked up once at start, so a PlaySound that comes before OnStart, or on an object
 * with no source, is silently ignored.
 */
#include "weapons/audio_handler.h"

#include "platform/scene_io/type_registry.h"

namespace Halberd {

void AudioHandler::OnStart() { audioSource = GetComponent<engine::AudioSource>(); }

void AudioHandler::PlaySound(const std::shared_ptr<engine::AudioClip>& audioClip) {
    if (!audioSource) return;
    audioSource->clip = audioClip;
    audioSource->Play();
}

void AudioHandler::Register(engine::TypeRegistry& r) {
    r.Component<AudioHandler>("Halberd::AudioHandler")
        .ReadOnly("audioSource", &AudioHandler::audioSource)
        .Operation("PlaySound", &AudioHandler::PlaySound);
}

}  // namespace Halberd
