/*
 * Toggles the global audio pause and keeps the button's picture in step with it. The pause state
 * lives in AudioSettings, so OnStart reads it back to choose the first sprite.
 */
#include "decor/sound_manager.h"

#include "platform/audio/audio_settings.h"
#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"
#include "platform/ui/image.h"

void SoundManager::OnStart() { Show(engine::AudioSettings::paused() ? audioOffSprite : AudioOnSprite); }

void SoundManager::SoundControl() {
    const bool paused = engine::AudioSettings::paused();
    engine::AudioSettings::SetPaused(!paused);
    // `paused` is the state before the toggle: if it was paused, sound is now on.
    Show(paused ? AudioOnSprite : audioOffSprite);
}

void SoundManager::Show(const std::shared_ptr<engine::Sprite>& sprite) {
    // Without a button or an Image only the picture is skipped; the pause still toggles.
    if (!soundControlButton) return;
    if (auto* image = soundControlButton->GetComponent<engine::Image>()) image->sprite = sprite;
}

void SoundManager::Register(engine::TypeRegistry& r) {
    r.Component<SoundManager>("SoundManager")
        .Field("soundControlButton", &SoundManager::soundControlButton)
        .Field("AudioOnSprite", &SoundManager::AudioOnSprite)
        .Field("audioOffSprite", &SoundManager::audioOffSprite)
        .Operation("SoundControl", &SoundManager::SoundControl);
}
