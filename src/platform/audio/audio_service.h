#pragma once
// Moves playing audio sources on at the start of every frame, in game time (it follows
// the time scale and stops while the listener is paused), and records every play
// start. The headless form only records; the windowed one will also sound them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/member_list.h"
#include "platform/core/service.h"

namespace engine {

class AudioClip;
class AudioSource;
class Runtime;

// One play start: which object, which clip, in which frame, how loud.
struct AudioPlayRecord {
    std::string source;  // the source's object name
    std::string clip;
    std::int64_t frame = 0;
    float volume = 1;  // the source's volume times the one-shot's scale
    bool oneShot = false;
};

class AudioService final : public Service {
public:
    // Records kept; older ones make room (playCount still counts them).
    static constexpr std::size_t kKeptRecords = 256;

    explicit AudioService(Runtime& runtime);
    ~AudioService() override;
    // The runtime's audio service, added on first use.
    static AudioService& Of(Runtime& runtime);

    void OnFrameBegin() override;

    // The kept play starts, oldest first.
    std::vector<AudioPlayRecord> Records() const;
    // Play starts since the service began or since the last ClearRecords.
    std::int64_t playCount() const { return playCount_; }
    void ClearRecords();
    // Sources with something to play (paused ones included).
    std::size_t activeSourceCount() const;
    // The same sources, for the mixer.
    const MemberList<AudioSource>& activeSources() const { return active_; }

    // For sources: start moving one on, stop moving it, note a play start.
    void Track(AudioSource& source);
    void Untrack(AudioSource& source);
    void RecordPlay(const AudioSource& source, const AudioClip& clip, float volume, bool oneShot);

private:
    Runtime& runtime_;
    MemberList<AudioSource> active_;
    // A ring of records whose strings keep their buffers, so a play start in a busy
    // frame costs no allocation once names have been seen.
    std::vector<AudioPlayRecord> ring_;
    std::size_t next_ = 0;
    std::int64_t playCount_ = 0;
};

}  // namespace engine
