#include "platform/audio/audio_service.h"

#include <algorithm>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_settings.h"
#include "platform/audio/audio_source.h"
#include "platform/core/runtime.h"

namespace engine {

AudioService::AudioService(Runtime& runtime) : runtime_(runtime), ring_(kKeptRecords) {
    active_.reserve(64);
    // Room for the usual names up front, so even the first lap of the ring allocates nothing.
    for (AudioPlayRecord& r : ring_) {
        r.source.reserve(32);
        r.clip.reserve(32);
    }
}

AudioService::~AudioService() {
    for (AudioSource* s : active_)
        if (s) s->service_ = nullptr;
}

AudioService& AudioService::Of(Runtime& runtime) {
    if (auto* service = runtime.GetService<AudioService>()) return *service;
    return runtime.AddService<AudioService>(runtime);
}

void AudioService::OnFrameBegin() {
    if (AudioSettings::paused()) return;
    const float seconds = runtime_.time().deltaTime();
    advancing_ = true;
    for (std::size_t i = 0; i < active_.size(); ++i) {
        AudioSource* s = active_[i];
        if (s && !s->Advance(seconds)) {
            s->service_ = nullptr;
            active_[i] = nullptr;
            holes_ = true;
        }
    }
    advancing_ = false;
    if (holes_) {
        std::erase(active_, nullptr);
        holes_ = false;
    }
}

void AudioService::Track(AudioSource& source) {
    if (source.service_ == this) return;
    source.service_ = this;
    active_.push_back(&source);
}

void AudioService::Untrack(AudioSource& source) {
    if (source.service_ != this) return;
    source.service_ = nullptr;
    auto it = std::find(active_.begin(), active_.end(), &source);
    if (it == active_.end()) return;
    if (advancing_) {
        *it = nullptr;
        holes_ = true;
    } else {
        active_.erase(it);
    }
}

std::size_t AudioService::activeSourceCount() const {
    return static_cast<std::size_t>(
        std::count_if(active_.begin(), active_.end(), [](const AudioSource* s) { return s; }));
}

void AudioService::RecordPlay(const AudioSource& source, const AudioClip& clip, float volume, bool oneShot) {
    AudioPlayRecord& slot = ring_[next_];
    slot.source.assign(source.name());
    slot.clip.assign(clip.name);
    slot.frame = runtime_.time().frameCount();
    slot.volume = volume;
    slot.oneShot = oneShot;
    next_ = (next_ + 1) % kKeptRecords;
    ++playCount_;
}

std::vector<AudioPlayRecord> AudioService::Records() const {
    const std::size_t kept = std::min<std::size_t>(static_cast<std::size_t>(playCount_), kKeptRecords);
    std::vector<AudioPlayRecord> out;
    out.reserve(kept);
    for (std::size_t i = 0; i < kept; ++i) out.push_back(ring_[(next_ + kKeptRecords - kept + i) % kKeptRecords]);
    return out;
}

void AudioService::ClearRecords() {
    next_ = 0;
    playCount_ = 0;
}

}  // namespace engine
