/*
 * Turns a message into one printable entry and hands that same entry to the sinks in the order
 * they were added. Short plain ASCII is copied as it is, and other text goes through escaping and
 * shortening first. The stderr sink remembers lines to collapse repeats and reports the
 * outstanding counts in its destructor, while the capture sink's queries scan the entries it
 * holds.
 */
#include "platform/core/log.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "platform/core/capture_sink.h"
#include "platform/core/object.h"

namespace engine {

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    // Reached only by a value cast from outside the enum.
    return "info";
}

namespace {

// Appends `text` with control bytes and broken UTF-8 escaped, until `out` holds `limit` bytes;
// returns how much of `text` went in.
std::size_t AppendPrintable(std::string& out, std::string_view text, std::size_t limit) {
    auto escape = [&out](unsigned char c) {
        static constexpr char kHex[] = "0123456789abcdef";
        out += "\\x";
        out += kHex[c >> 4];
        out += kHex[c & 15];
    };
    std::size_t i = 0;
    // The limit is tested before each step and a step is never split, so `out` can end up to 3
    // bytes over: at 9 of 10 bytes, an escape brings it to 13.
    while (i < text.size() && out.size() < limit) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if ((c < 0x20 && c != '\n' && c != '\t') || c == 0x7f)
                escape(c);
            else
                out += static_cast<char>(c);
            ++i;
            continue;
        }
        // A whole UTF-8 sequence stays as it is; anything else is escaped byte by byte.
        const std::size_t length = c >= 0xf0 && c < 0xf5   ? 4
                                   : c >= 0xe0 && c < 0xf0 ? 3
                                   : c >= 0xc2 && c < 0xe0 ? 2
                                                           : 0;
        // A sequence cut off by the end of `text` counts as broken, and this test also keeps the
        // loop below from reading past the end.
        bool whole = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; whole && k < length; ++k)
            whole = (static_cast<unsigned char>(text[i + k]) & 0xc0) == 0x80;
        if (whole) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            escape(c);
            ++i;
        }
    }
    return i;
}

}  // namespace

std::string PrintableExcerpt(std::string_view text, std::size_t maxBytes) {
    std::string out;
    // The end of a message usually says what was wrong, so a long one keeps its head and
    // its tail and says how much of the middle it left out.
    const std::size_t tailBytes = maxBytes / 3;
    // For 1000 bytes the tail gets 333 and the head 667.
    const std::size_t headBytes = maxBytes - tailBytes;
    // A text within the limit may use all of it, yet can still stop early because an escaped byte
    // takes four: 400 control bytes reach 1000 after 250.
    const std::size_t head = AppendPrintable(out, text, text.size() > maxBytes ? headBytes : maxBytes);
    if (head == text.size()) return out;
    std::size_t tailStart = text.size() > tailBytes ? text.size() - tailBytes : 0;
    // Keeps the tail from repeating what the head took. In those 400 bytes the tail would start at
    // 67 and is moved to 250. The loop after it skips continuation bytes, so the tail doesn't open
    // in the middle of a character.
    tailStart = std::max(tailStart, head);
    while (tailStart < text.size() && (static_cast<unsigned char>(text[tailStart]) & 0xc0) == 0x80) ++tailStart;
    // For 5000 ASCII bytes the head ends at 667 and the tail starts at 4667, so this says 4000.
    out += " ... (" + std::to_string(tailStart - head) + " bytes left out) ... ";
    std::string tail;
    AppendPrintable(tail, text.substr(tailStart), maxBytes);
    return out + tail;
}

namespace {
// Valid UTF-8 also answers true; the slower path then keeps its sequences whole.
bool NeedsCleaning(std::string_view text) {
    if (text.size() > kMaxLogMessageBytes) return true;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c < 0x20 && c != '\n' && c != '\t') || c >= 0x7f) return true;
    }
    return false;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message, const Object* context) {
    // Without sinks, no message is scanned or copied.
    if (sinks_.empty()) return;
    // The context's name is copied, so a kept entry stays readable after the object is gone.
    LogEntry entry{level, NeedsCleaning(message) ? PrintableExcerpt(message) : std::string(message),
                   context ? std::string(context->displayName()) : std::string()};
    for (auto& sink : sinks_) sink->Write(entry);
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
    // Null is dropped here because Write calls each sink unchecked.
    if (sink) sinks_.push_back(std::move(sink));
}

void Log::RemoveSink(const LogSink* sink) {
    std::erase_if(sinks_, [sink](const auto& s) { return s.get() == sink; });
}

void Log::ClearSinks() { sinks_.clear(); }

void StderrSink::Write(const LogEntry& entry) {
    if (entry.level < minimum_) return;
    std::string line = "[" + std::string(LogLevelName(entry.level)) + "] " + entry.message;
    if (!entry.context.empty()) line += " (" + entry.context + ")";
    const std::size_t key = std::hash<std::string>{}(line);
    // Comparing the line itself keeps a different line with the same hash from being counted as a
    // repeat.
    if (auto it = seen_.find(key); it != seen_.end() && it->second.line == line) {
        Seen& seen = it->second;
        ++seen.repeats;
        // Said at 10, 100, 1000, ... so a run that goes on still shows it is going on.
        std::uint64_t mark = 10;
        while (mark < seen.repeats) mark *= 10;
        // `mark` is now the first power of ten, from 10 up, that is not below the count: 37 gives
        // 100 and stays silent, 100 gives 100 and is printed.
        if (seen.repeats == mark) {
            std::fprintf(stderr, "%s [repeated %llu times so far]\n", line.c_str(),
                         static_cast<unsigned long long>(seen.repeats));
            seen.said = seen.repeats;
        }
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
    // Once the table is full, new lines are still printed but not remembered, so their repeats are
    // printed too.
    if (seen_.size() < kRemembered) seen_[key] = Seen{std::move(line), 0, 0};
}

StderrSink::~StderrSink() {
    for (const auto& [key, seen] : seen_) {
        // A line last reported at 100 and repeated 137 times is reported once more; one that
        // stopped at exactly 100 is not.
        if (seen.repeats > seen.said)
            std::fprintf(stderr, "%s [repeated %llu times in all]\n", seen.line.c_str(),
                         static_cast<unsigned long long>(seen.repeats));
    }
}

bool CaptureSink::Contains(LogLevel level, std::string_view text, std::size_t from) const {
    // A `from` past the last entry finds nothing.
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
