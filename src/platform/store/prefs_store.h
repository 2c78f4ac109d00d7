#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace engine {

// Named ints, floats and strings that outlive a scene or a run (settings, unlocks,
// best times). Reads and writes hit an in-memory view; Flush() makes the changes
// durable in one SQLite transaction, so a save is either the old one or the new one.
//
// The file holds one table that any SQLite client can read:
//   prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL CHECK (type IN
//          ('int','float','string')), value NOT NULL)
// with ints as INTEGER, floats as REAL and strings as TEXT.
//
// Not thread-safe: own it from one thread (the game thread).
class PrefsStore {
public:
    // The runtime wires this to its error log. Without one, errors go to stderr.
    using ErrorSink = std::function<void(const std::string& message)>;

    enum class Kind { Int, Float, String };

    // One key as Entries() reports it: only the field matching `kind` is meaningful,
    // the other two stay 0, 0.0f and "".
    struct Entry {
        std::string key;
        Kind kind = Kind::Int;
        int i = 0;
        float f = 0.0f;
        std::string s;
    };

    // In-memory only: never touches a file; Flush() just forgets the pending changes.
    PrefsStore();

    // Opens (or creates, with its parent folders) the file and loads it. A damaged
    // file is moved aside to "<file>.damaged-YYYYMMDD-HHMMSS" and the store starts
    // empty. A file that can't be opened right now (locked, folder not creatable)
    // is left alone: the store starts empty, and every Flush() retries it; when it
    // finally opens, keys this run hasn't touched are taken from it.
    // An empty path gives an in-memory store.
    explicit PrefsStore(std::filesystem::path file, ErrorSink onError = {});

    // Flushes pending changes; a failure goes to the sink.
    ~PrefsStore();

    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // A key holding another kind reads like an absent key: the default comes back.
    // GetInt/GetFloat/HasKey/KindOf never allocate.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    // Writing a key with another kind replaces it. Writing the value a key already
    // holds is not a change. NaN can't be stored in the file, so SetFloat(NaN) is
    // refused with an error to the sink and the key keeps what it had.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every change since the last successful flush (upserts, deletes,
    // delete-all) in one transaction. On failure the changes stay pending, the
    // error goes to the sink, and the next Flush() tries them again.
    // If the file vanished or was replaced since it was opened, it is recreated
    // and rewritten from memory.
    bool Flush();

    std::optional<Kind> KindOf(std::string_view key) const;

    // Every key in byte-wise key order.
    std::vector<Entry> Entries() const;

    // Empty for an in-memory store.
    const std::filesystem::path& file() const;

    // Keys changed since the last flush, plus one for a pending DeleteAll(). After
    // the file was lost this counts every key, since all of them must be rewritten.
    std::size_t pendingChanges() const;

private:
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;
    struct OpenResult;

    void Set(std::string_view key, Value value);
    void MarkDirty(std::string_view key);
    void Report(const std::string& message) const;

    bool Attach(std::string& reason);
    OpenResult OpenAndLoad(Values& rows);
    bool MoveAside(std::filesystem::path& aside, std::string& error) const;
    bool FileWasReplaced() const;
    void DropConnection();
    void CloseConnection();
    bool WriteChanges(std::string& reason);

    std::filesystem::path file_;
    ErrorSink onError_;
    sqlite3* db_ = nullptr;
    std::uint64_t fileDevice_ = 0;
    std::uint64_t fileInode_ = 0;

    Values values_;
    // Keys whose row must be upserted (if in values_) or deleted (if not).
    std::set<std::string, std::less<>> dirty_;
    // The table must be emptied before dirty_ is applied.
    bool clearAll_ = false;
};

}  // namespace engine
