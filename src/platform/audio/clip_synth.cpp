/*
 * Produces a clip's mono samples at the mixer's rate, from a WAV file when the clip names a
 * readable one and from an oscillator under an envelope otherwise. The WAV path gathers the format
 * and data chunks, then averages the channels and resamples in one pass. The synthesis path
 * advances a phase sample by sample, shapes it into the chosen wave and scales it by envelope and
 * gain. Both keep the result within the longest clip length.
 */
#include "platform/audio/clip_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numbers>

#include "platform/audio/audio_clip.h"
#include "platform/files/regular_file.h"

namespace engine {

namespace {

// Built byte by byte, lowest first, so the result does not depend on the machine's byte order: 44
// AC 00 00 gives 44100.
std::uint32_t Le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t Le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

}  // namespace

bool ReadWav(const std::filesystem::path& file, int sampleRate, std::vector<float>& out) {
    // A minute of 16-bit stereo at 96 kHz, with room for the header.
    constexpr std::size_t kMaxBytes = 24u << 20;
    std::string text, reason;
    if (!ReadRegularFile(file, kMaxBytes, text, reason)) return false;
    const std::vector<unsigned char> bytes(text.begin(), text.end());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return false;
    int channels = 0, rate = 0, bits = 0;
    const unsigned char* data = nullptr;
    std::size_t dataSize = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = Le32(&bytes[at + 4]);
        const std::size_t body = at + 8;
        // A chunk that claims more bytes than the file holds ends the walk; chunks found before it
        // still count.
        if (body + size > bytes.size()) break;
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && size >= 16) {
            if (Le16(&bytes[body]) != 1) return false;  // PCM only
            channels = Le16(&bytes[body + 2]);
            rate = static_cast<int>(Le32(&bytes[body + 4]));
            bits = Le16(&bytes[body + 14]);
        } else if (std::memcmp(&bytes[at], "data", 4) == 0) {
            data = &bytes[body];
            dataSize = size;
        }
        // Chunks are padded to an even size: one of 5 bytes is followed by a pad byte, so the next
        // header is 6 bytes past the body.
        at = body + size + (size & 1);
    }
    if (!data || channels <= 0 || rate <= 0 || (bits != 16 && bits != 8)) return false;
    const std::size_t frameBytes = static_cast<std::size_t>(channels) * static_cast<std::size_t>(bits / 8);
    const std::size_t frames = dataSize / frameBytes;
    auto sampleAt = [&](std::size_t frame) {
        float sum = 0;
        for (int c = 0; c < channels; ++c) {
            const unsigned char* p =
                data + frame * frameBytes + static_cast<std::size_t>(c) * static_cast<std::size_t>(bits / 8);
            // 16-bit samples are signed, while 8-bit ones are unsigned with silence at 128; both
            // map to -1..1.
            sum += bits == 16 ? static_cast<float>(static_cast<std::int16_t>(Le16(p))) / 32768.0f
                              : (static_cast<float>(*p) - 128.0f) / 128.0f;
        }
        return sum / static_cast<float>(channels);
    };
    // Resampled linearly to the mixer's rate.
    const double ratio = static_cast<double>(rate) / sampleRate;
    const auto count = static_cast<std::size_t>(
        std::min(static_cast<double>(frames) / ratio, static_cast<double>(AudioClip::kMaxLength) * sampleRate));
    out.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double src = static_cast<double>(i) * ratio;
        const auto a = static_cast<std::size_t>(src);
        // The last frame has no successor and blends with itself. Without any whole frame, count
        // is 0 and the subtraction is never reached. From 22050 Hz to 44100 Hz the ratio is 0.5,
        // so output 3 is the mean of source frames 1 and 2.
        const std::size_t b = std::min(a + 1, frames - 1);
        const auto f = static_cast<float>(src - static_cast<double>(a));
        out[i] = sampleAt(a) * (1 - f) + sampleAt(b) * f;
    }
    return true;
}

std::vector<float> RenderClip(const AudioClip& clip, int sampleRate, const std::filesystem::path& contentDir) {
    std::vector<float> out;
    // A file that cannot be used leaves out empty, and the clip is synthesised instead.
    if (!clip.file.empty() && StaysInsideFolder(clip.file) && ReadWav(contentDir / clip.file, sampleRate, out))
        return out;
    // Read clips are already in range; one built in code is held to it here.
    const float length = std::isfinite(clip.length) ? std::clamp(clip.length, 0.0f, AudioClip::kMaxLength) : 0.0f;
    const auto count = static_cast<std::size_t>(length * static_cast<float>(sampleRate));
    out.resize(count);
    const float rate = static_cast<float>(sampleRate);
    // Kept at 1 Hz or more because the sweep divides by it.
    const float start = std::max(clip.frequency, 1.0f);
    const float end = clip.endFrequency > 0 ? clip.endFrequency : start;
    double phase = 0;
    // A fixed noise source, so a clip sounds the same every time and on every machine.
    std::uint32_t noise = 0x9e3779b9u;
    float lowpass = 0;
    const float brightness = std::clamp(start / 8000.0f, 0.02f, 1.0f);
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / rate;
        const float u = length > 0 ? t / length : 0;
        // From 400 Hz to 100 Hz, the halfway point is 200 Hz, not 250.
        float f = start * std::pow(end / start, u);  // sweeps glide evenly in pitch
        if (clip.vibrato > 0) f *= 1 + 0.06f * std::sin(2 * std::numbers::pi_v<float> * clip.vibrato * t);
        // Adding up the phase, rather than multiplying frequency by time, keeps the wave
        // continuous while the frequency changes. Only the fraction of a cycle is kept.
        phase += f / rate;
        phase -= std::floor(phase);
        const auto p = static_cast<float>(phase);
        float s = 0;
        switch (clip.wave) {
            case ClipWave::Sine: s = std::sin(2 * std::numbers::pi_v<float> * p); break;
            case ClipWave::Square: s = p < 0.5f ? 1.0f : -1.0f; break;
            case ClipWave::Saw: s = 2 * p - 1; break;
            case ClipWave::Triangle: s = 1 - 4 * std::fabs(p - 0.5f); break;
            case ClipWave::Noise:
                // The xorshift steps need a state other than zero, which the seed provides.
                noise ^= noise << 13;
                noise ^= noise >> 17;
                noise ^= noise << 5;
                // A one-pole low-pass over noise scaled to -1..1: the lower the frequency, the
                // slower it follows and the duller the sound. Dividing by the root of brightness
                // makes up for the loudness the filter takes away.
                lowpass += brightness * (static_cast<float>(noise) / 2147483648.0f - 1 - lowpass);
                s = lowpass / std::sqrt(brightness);
                break;
        }
        float envelope = 1;
        if (clip.attack > 0 && t < clip.attack) envelope = t / clip.attack;
        const float left = length - t;
        // Where attack and release overlap, the smaller factor wins. With length 0.4 and release
        // 0.3 the fade begins at 0.1 s and has reached 0.5 at 0.25 s.
        if (clip.release > 0 && left < clip.release) envelope = std::min(envelope, left / clip.release);
        out[i] = std::clamp(s * envelope * clip.gain, -1.0f, 1.0f);
    }
    return out;
}

}  // namespace engine
