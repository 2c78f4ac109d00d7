#pragma once
// The engine log: every diagnostic line of the game goes here, with a level and an
// optional context object. Sinks decide where lines end up (stderr, a test capture).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Object;

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

std::string_view LogLevelName(LogLevel level);  // "info", "warning", "error"

// A message as the log keeps it: at most kMaxLogMessageBytes (a value from outside can be
// a 50 MB line), with control characters and bytes that are not UTF-8 written as \xNN
// so a terminal shows them rather than obeys them. Line breaks and tabs stay.
inline constexpr std::size_t kMaxLogMessageBytes = 1000;
std::string PrintableExcerpt(std::string_view text, std::size_t maxBytes = kMaxLogMessageBytes);

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string message;
    std::string context;  // name of the context object, empty when none
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

class Log {
public:
    void Info(std::string_view message, const Object* context = nullptr) { Write(LogLevel::Info, message, context); }
    void Warning(std::string_view message, const Object* context = nullptr) {
        Write(LogLevel::Warning, message, context);
    }
    void Error(std::string_view message, const Object* context = nullptr) { Write(LogLevel::Error, message, context); }
    void Write(LogLevel level, std::string_view message, const Object* context = nullptr);

    // Sinks are shared so a test can keep its capture after the runtime is gone.
    void AddSink(std::shared_ptr<LogSink> sink);
    void RemoveSink(const LogSink* sink);
    void ClearSinks();

private:
    std::vector<std::shared_ptr<LogSink>> sinks_;
};

// Writes lines at or above a level to stderr: "[warning] text (Context)". A line written
// before is not written again (an error every frame or every flush is one line): its
// repeats are counted, and said at 10, 100, 1000, ... and when the sink goes.
class StderrSink final : public LogSink {
public:
    explicit StderrSink(LogLevel minimum = LogLevel::Info) : minimum_(minimum) {}
    ~StderrSink() override;
    void Write(const LogEntry& entry) override;

private:
    struct Seen {
        std::string line;
        std::uint64_t repeats = 0;
        std::uint64_t said = 0;  // repeats already reported
    };
    static constexpr std::size_t kRemembered = 512;

    LogLevel minimum_;
    std::unordered_map<std::size_t, Seen> seen_;
};

}  // namespace engine
