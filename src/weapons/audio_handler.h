#pragma once
// Plays a given clip on its object's audio source, for animation events and scene
// controls (a reload click keyed to a frame of the reload clip).

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class TypeRegistry;
}

namespace Halberd {

class AudioHandler : public engine::Component {
public:
    engine::Ref<engine::AudioSource> audioSource;  // found on the same object at start

    // Makes `audioClip` the source's clip and plays it from the start, cutting off what
    // it was playing. Nothing without an audio source.
    void PlaySound(const std::shared_ptr<engine::AudioClip>& audioClip);

    void OnStart() override;

    static void Register(engine::TypeRegistry& r);
};

}  // namespace Halberd
