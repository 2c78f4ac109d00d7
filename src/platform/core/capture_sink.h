#pragma once
// Keeps every log line in memory so tests and scenarios can ask what was logged.

#include <string_view>
#include <vector>

#include "platform/core/log.h"

namespace engine {

class CaptureSink final : public LogSink {
public:
    void Write(const LogEntry& entry) override { entries_.push_back(entry); }

    const std::vector<LogEntry>& entries() const { return entries_; }
    void Clear() { entries_.clear(); }
    // A line of this level containing `text`, at or after entry `from`.
    bool Contains(LogLevel level, std::string_view text, std::size_t from = 0) const;
    std::size_t Count(LogLevel level, std::string_view text = {}) const;

private:
    std::vector<LogEntry> entries_;
};

}  // namespace engine
