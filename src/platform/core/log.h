#pragma once
// The engine log: every diagnostic line of the game goes here, with a level and an
// optional context object. Sinks decide where lines end up (stderr, a test capture).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

std::string_view LogLevelName(LogLevel level);  // "info", "warning", "error"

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

// Writes lines at or above a level to stderr: "[warning] text (Context)".
class StderrSink final : public LogSink {
public:
    explicit StderrSink(LogLevel minimum = LogLevel::Info) : minimum_(minimum) {}
    void Write(const LogEntry& entry) override;

private:
    LogLevel minimum_;
};

}  // namespace engine
