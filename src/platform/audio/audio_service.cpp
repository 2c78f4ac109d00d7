/*
 * Keeps the list of sources that have something to play and a ring of recent play starts. A source
 * joins through Track when a play starts and leaves when its Advance reports nothing left, or
 * through Untrack when it is stopped or destroyed. The source's service_ pointer mirrors its place
 * in the list, so the two must change together.
 */
#include "platform/audio/audio_service.h"

#include <algorithm>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_settings.h"
#include "platform/audio/audio_source.h"
#include "platform/core/runtime.h"

namespace engine {

AudioService::AudioService(Runtime& runtime) : runtime_(runtime), ring_(kKeptRecords) {
    // Room for the usual names up front, so even the first lap of the ring allocates nothing.
    for (AudioPlayRecord& r : ring_) {
        r.source.reserve(32);
        r.clip.reserve(32);
    }
}

AudioService::~AudioService() {
    // Sources may outlive the service, and their destructors call Untrack through this pointer.
    active_.ForEach([](AudioSource& s) { s.service_ = nullptr; });
}

AudioService& AudioService::Of(Runtime& runtime) { return runtime.GetOrAddService<AudioService>(); }

void AudioService::OnFrameBegin() {
    if (AudioSettings::paused()) return;
    const float seconds = runtime_.time().deltaTime();
    // A source with nothing left to play leaves until it plays again.
    active_.Walk([seconds](AudioSource& s) {
        if (s.Advance(seconds)) return true;
        // Cleared as the walk drops the source, or the next Track would take it for listed and
        // skip it.
        s.service_ = nullptr;
        return false;
    });
}

void AudioService::Track(AudioSource& source) {
    // Keeps a source that starts several sounds from being listed twice.
    if (source.service_ == this) return;
    source.service_ = this;
    active_.Add(source);
}

void AudioService::Untrack(AudioSource& source) {
    if (source.service_ != this) return;
    source.service_ = nullptr;
    active_.Remove(source);
}

std::size_t AudioService::activeSourceCount() const { return active_.size(); }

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
    // Starts at the oldest kept record. After 3 plays next_ is 3 and reading starts at slot 0;
    // after 300 it is 44, and slot 44 holds the oldest.
    for (std::size_t i = 0; i < kept; ++i) out.push_back(ring_[(next_ + kKeptRecords - kept + i) % kKeptRecords]);
    return out;
}

void AudioService::ClearRecords() {
    // The slots keep their old contents; a zero playCount_ is what makes Records return nothing.
    next_ = 0;
    playCount_ = 0;
}

}  // namespace engine
