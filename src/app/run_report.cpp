/*
 * Gathers the figures of a headless run and prints them with the state of the save. The work is
 * split in two because the scene has to be read while the runtime is still up, whereas the save is
 * judged after shutdown, once the last flush is done. The summary carries the scene figures across
 * that gap. The test for a good final save picks the wording here and also decides main's exit
 * status.
 */
#include "app/run_report.h"

#include "platform/core/capture_sink.h"
#include "platform/core/runtime.h"

namespace {

// Cut to kReportMaxText bytes with the full size after it, and control characters shown
// as escapes, so one value can neither flood nor scramble the terminal.
std::string Shown(const std::string& text) {
    std::string out;
    // The limit counts bytes of the input; the output can be longer, since an escaped byte takes
    // four characters.
    const std::size_t shown = std::min(text.size(), kReportMaxText);
    out.reserve(shown + 24);
    for (std::size_t i = 0; i < shown; ++i) {
        // Without the unsigned cast, bytes from 0x80 up could be negative where char is signed,
        // pass the test below and turn UTF-8 text into escapes.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (shown < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

}  // namespace

RunSummary SummarizeRun(engine::Runtime& runtime, std::int64_t frames) {
    RunSummary summary;
    summary.sceneName = runtime.activeSceneName();
    summary.sceneIndex = runtime.activeSceneIndex();
    summary.frames = frames;
    summary.gameTime = runtime.time().time();
    runtime.ForEachObject([&](engine::GameObject&) { ++summary.objects; });
    return summary;
}

bool FinalSaveSucceeded(const engine::PrefsStore& store) {
    // A store with no file has nothing to write, so it counts as saved.
    if (store.file().empty()) return true;
    return !store.savingDisabled() && store.pendingChanges() == 0 && store.saveProblem().empty();
}

void PrintRunReport(std::FILE* out, const RunSummary& summary, const engine::PrefsStore& store,
                    const CommandLine& options, const engine::CaptureSink& logs) {
    std::fprintf(out, "cryptshot: ran scene '%s' (index %d) for %lld frames, %.2f s of game time\n",
                 Shown(summary.sceneName).c_str(), summary.sceneIndex, static_cast<long long>(summary.frames),
                 summary.gameTime);
    std::fprintf(out, "  objects in loaded scenes: %lld\n", static_cast<long long>(summary.objects));
    std::fprintf(out, "  log: %zu info, %zu warnings, %zu errors\n", logs.Count(engine::LogLevel::Info),
                 logs.Count(engine::LogLevel::Warning), logs.Count(engine::LogLevel::Error));
    const auto entries = store.Entries();
    const std::string source(DataDirSourceName(options.dataDirSource));
    if (FinalSaveSucceeded(store)) {
        std::fprintf(out, "  saved state: %s (%s), %zu keys\n", store.file().string().c_str(), source.c_str(),
                     entries.size());
    } else {
        // The store's own message is preferred; the count of pending changes is used when it has
        // none.
        const std::string why = store.saveProblem().empty()
                                    ? std::to_string(store.pendingChanges()) + " change(s) could not be written"
                                    : store.saveProblem();
        std::fprintf(out, "  saved state: %s (%s): NOT SAVED: %s\n", store.file().string().c_str(), source.c_str(),
                     why.c_str());
        std::fprintf(out, "  in memory only, lost when the game ends: %zu keys\n", entries.size());
    }
    if (store.skippedRows() > 0)
        std::fprintf(out, "  rows left unread in the file (see the warnings): %zu\n", store.skippedRows());
    std::size_t listed = 0;
    for (const auto& e : entries) {
        // Here listed is the number of keys already printed. With a limit of 3 and 5 entries, the
        // fourth pass prints "2 more keys" and stops; exactly 3 entries print no such line.
        if (listed++ == kReportMaxKeys) {
            std::fprintf(out, "    ... and %zu more keys\n", entries.size() - kReportMaxKeys);
            break;
        }
        const std::string key = Shown(e.key);
        // The kind decides which of the entry's value fields is read.
        switch (e.kind) {
            case engine::PrefsStore::Kind::Int: std::fprintf(out, "    %s = %d\n", key.c_str(), e.i); break;
            case engine::PrefsStore::Kind::Float:
                std::fprintf(out, "    %s = %g\n", key.c_str(), static_cast<double>(e.f));
                break;
            case engine::PrefsStore::Kind::String:
                std::fprintf(out, "    %s = \"%s\"\n", key.c_str(), Shown(e.s).c_str());
                break;
        }
    }
}
