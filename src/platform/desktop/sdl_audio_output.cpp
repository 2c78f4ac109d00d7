/*
 * Opens SDL's default sound device for stereo float samples and pushes each frame's mix into its
 * queue, with no audio callback. Open must succeed before Feed has any effect, and the mixer is
 * held by pointer, so it must outlive the feeding.
 */
#include "platform/desktop/sdl_audio_output.h"

#include <SDL2/SDL.h>

#include "platform/audio/audio_mixer.h"

namespace engine {

namespace {
constexpr std::uint32_t kMaxQueuedBytes = AudioMixer::kSampleRate / 8 * 2 * sizeof(float);  // 125 ms
}

SdlAudioOutput::~SdlAudioOutput() {
    if (device_) SDL_CloseAudioDevice(device_);
    if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioOutput::Open(AudioMixer& mixer, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    started_ = true;
    SDL_AudioSpec want{}, have{};
    want.freq = AudioMixer::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        error = SDL_GetError();
        return false;
    }
    mixer_ = &mixer;
    // SDL opens a device paused; nothing queued would play without this.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioOutput::Feed(float realSeconds) {
    if (!device_) return;
    mixer_->MixFrame(realSeconds, buffer_);
    // Checked before queueing, so a backlog goes as a whole and the newest mix is still heard.
    if (SDL_GetQueuedAudioSize(device_) > kMaxQueuedBytes) SDL_ClearQueuedAudio(device_);
    if (!buffer_.empty())
        SDL_QueueAudio(device_, buffer_.data(), static_cast<std::uint32_t>(buffer_.size() * sizeof(float)));
}

}  // namespace engine
