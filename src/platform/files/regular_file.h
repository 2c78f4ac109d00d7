#pragma once
// Reading a file named by outside data (content, scripts, settings, the player's files):
// only a regular file, and only up to a size. A pipe or a device (/dev/zero, a FIFO)
// would hang or fill memory, so it is refused with a reason instead of being read.

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

// The size cap of content and script files: far above any real one (a level is 200 kB).
inline constexpr std::size_t kMaxDataFileBytes = 64u << 20;

// Reads the whole file into `out`. False with `reason` ("it is a folder, not a file",
// "it is a pipe or a device, not a regular file", "it is larger than 67108864 bytes",
// or the system's error) when it can't; `reason` does not repeat the path.
bool ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& out, std::string& reason);

// A path that content may use to name one of its own files: relative, with no ".."
// step, so that appended to the content folder it stays inside it.
bool StaysInsideFolder(const std::filesystem::path& relative);

}  // namespace engine
