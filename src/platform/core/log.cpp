/*
 * Turns each message into one LogEntry and hands it to every sink in the order they were added.
 * The stderr sink filters by level and prints, while the capture sink's entries can be searched by
 * level and text.
 */
#include "platform/core/log.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/capture_sink.h"
#include "platform/core/object.h"

namespace engine {

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view message, const Object* context) {
    // Without sinks, the string copies below are skipped.
    if (sinks_.empty()) return;
    // The context's name is copied, so a sink that keeps the entry doesn't depend on the object
    // living on.
    LogEntry entry{level, std::string(message), context ? std::string(context->displayName()) : std::string()};
    for (auto& sink : sinks_) sink->Write(entry);
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
    if (sink) sinks_.push_back(std::move(sink));
}

void Log::RemoveSink(const LogSink* sink) {
    // Drops every entry for this sink if it was added more than once.
    std::erase_if(sinks_, [sink](const auto& s) { return s.get() == sink; });
}

void Log::ClearSinks() { sinks_.clear(); }

void StderrSink::Write(const LogEntry& entry) {
    if (entry.level < minimum_) return;
    // %s needs terminated text; LogLevelName returns views of whole literals, so data() qualifies.
    if (entry.context.empty())
        std::fprintf(stderr, "[%s] %s\n", LogLevelName(entry.level).data(), entry.message.c_str());
    else
        std::fprintf(stderr, "[%s] %s (%s)\n", LogLevelName(entry.level).data(), entry.message.c_str(),
                     entry.context.c_str());
}

bool CaptureSink::Contains(LogLevel level, std::string_view text, std::size_t from) const {
    // A `from` at or past the end returns false.
    for (std::size_t i = from; i < entries_.size(); ++i)
        if (entries_[i].level == level && entries_[i].message.find(text) != std::string::npos) return true;
    return false;
}

std::size_t CaptureSink::Count(LogLevel level, std::string_view text) const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level == level && e.message.find(text) != std::string::npos;
    }));
}

}  // namespace engine
