#pragma once
// The report a headless run prints when it ends: where it stopped, what the log saw and
// whether the saved state really reached the disk.

#include <cstdint>
#include <cstdio>
#include <string>

#include "app/command_line.h"

namespace engine {
class CaptureSink;
class PrefsStore;
class Runtime;
}  // namespace engine

// What the report says about the scenes, taken before the runtime tears them down.
struct RunSummary {
    std::string sceneName;
    int sceneIndex = -1;
    std::int64_t frames = 0;
    double gameTime = 0;
    std::int64_t objects = 0;
};

RunSummary SummarizeRun(engine::Runtime& runtime, std::int64_t frames);

// True when every change reached the file (or the store lives in memory only).
bool FinalSaveSucceeded(const engine::PrefsStore& store);

// A long save must not flood the terminal: at most this many keys are listed, and
// strings and key names are cut to this many characters.
inline constexpr std::size_t kReportMaxKeys = 40;
inline constexpr std::size_t kReportMaxText = 80;

void PrintRunReport(std::FILE* out, const RunSummary& summary, const engine::PrefsStore& store,
                    const CommandLine& options, const engine::CaptureSink& logs);
