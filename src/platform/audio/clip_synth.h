#pragma once
// Makes a clip's samples: reads its WAV file when it names one that is there, else
// renders its description (wave, frequencies, envelope). Mono floats in -1..1.

#include <filesystem>
#include <vector>

namespace engine {

class AudioClip;

// `contentDir` is where the clip's file is looked for.
std::vector<float> RenderClip(const AudioClip& clip, int sampleRate, const std::filesystem::path& contentDir);
// A 16-bit or 8-bit PCM WAV file, mixed down to mono at `sampleRate`; false when the
// file is missing or not such a file.
bool ReadWav(const std::filesystem::path& file, int sampleRate, std::vector<float>& out);

}  // namespace engine
