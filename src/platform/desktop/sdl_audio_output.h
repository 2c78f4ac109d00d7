#pragma once
// The sound device: each frame's mix goes into SDL's audio queue. The queue is kept
// short (a few frames), so sound follows what is seen; a long stall drops the backlog
// rather than playing late.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class AudioMixer;

class SdlAudioOutput {
public:
    SdlAudioOutput() = default;
    ~SdlAudioOutput();
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    bool Open(AudioMixer& mixer, std::string& error);
    // Mixes the frame just stepped and queues it.
    void Feed(float realSeconds);

private:
    AudioMixer* mixer_ = nullptr;
    std::uint32_t device_ = 0;
    bool started_ = false;
    std::vector<float> buffer_;
};

}  // namespace engine
