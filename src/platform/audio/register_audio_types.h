#pragma once
// Registers the audio types (AudioClip, AudioSource, AudioSettings).

namespace engine {

class TypeRegistry;

void RegisterAudioTypes(TypeRegistry& registry);

}  // namespace engine
