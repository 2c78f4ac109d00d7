#pragma once
// The last stage of the master bus: a peak limiter. Many loud sounds at once (a volley,
// soldiers firing back, a skull bursting) add up past full scale; clipping them turns
// the mix into a square-edged rasp. The limiter lowers the whole mix the instant a
// sample would pass its ceiling and lets it back up over `releaseSeconds`, so quiet
// mixes pass untouched and no sample ever leaves -ceiling..ceiling, whatever the volume.

#include <vector>

namespace engine {

class AudioLimiter {
public:
    static constexpr float kCeiling = 0.89f;  // about -1 dB of full scale

    explicit AudioLimiter(int sampleRate, float releaseSeconds = 0.15f);

    // Limits interleaved stereo samples in place; the gain carries over from call to call.
    void Process(std::vector<float>& stereo);
    // The gain now applied (1: untouched).
    float gain() const { return gain_; }

private:
    float release_;  // fraction of the way back to 1 per sample frame
    float gain_ = 1;
};

}  // namespace engine
