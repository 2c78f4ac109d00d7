/*
 * Holds the listener's pause flag and volume in process-wide variables, read by the audio service
 * and the mixer. They belong to no runtime, so values set in one run carry over to the next unless
 * Reset is called.
 */
#include "platform/audio/audio_settings.h"

#include "platform/math/mathf.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

namespace {
bool listenerPaused = false;
float listenerVolume = 1.0f;
}  // namespace

bool AudioSettings::paused() { return listenerPaused; }
void AudioSettings::SetPaused(bool paused) { listenerPaused = paused; }
float AudioSettings::masterVolume() { return listenerVolume; }
// Out-of-range volumes are pulled to the nearest limit, so 1.5 is stored as 1.
void AudioSettings::SetMasterVolume(float volume) { listenerVolume = Mathf::Clamp01(volume); }

void AudioSettings::Reset() {
    listenerPaused = false;
    listenerVolume = 1.0f;
}

void AudioSettings::Register(TypeRegistry& r) {
    r.Static<AudioSettings>("AudioSettings")
        .StaticProperty("paused", &AudioSettings::paused, &AudioSettings::SetPaused)
        .StaticProperty("masterVolume", &AudioSettings::masterVolume, &AudioSettings::SetMasterVolume)
        .StaticOperation("Reset", &AudioSettings::Reset);
}

}  // namespace engine
