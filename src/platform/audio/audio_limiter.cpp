#include "platform/audio/audio_limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioLimiter::AudioLimiter(int sampleRate, float releaseSeconds)
    : release_(1.0f -
               std::exp(-1.0f / (std::max(releaseSeconds, 1e-3f) * static_cast<float>(std::max(sampleRate, 1))))) {}

void AudioLimiter::Process(std::vector<float>& stereo) {
    for (std::size_t i = 0; i + 1 < stereo.size(); i += 2) {
        const float peak = std::max(std::fabs(stereo[i]), std::fabs(stereo[i + 1]));
        gain_ += (1.0f - gain_) * release_;
        // Both channels take the same gain, so the stereo picture does not wander.
        if (peak * gain_ > kCeiling) gain_ = kCeiling / peak;
        stereo[i] *= gain_;
        stereo[i + 1] *= gain_;
    }
}

}  // namespace engine
