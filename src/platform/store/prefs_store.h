#pragma once

#include <chrono>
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

    struct Settings {
        ErrorSink onError;
        // Rows skipped at load; without one they go to onError.
        ErrorSink onWarning;
        // How long opening waits for another process that holds the file. Flushes
        // wait much less, so a held file never stalls a scene load for long.
        std::chrono::milliseconds openWait{4000};
    };

    // In-memory only: never touches a file; Flush() just forgets the pending changes.
    PrefsStore();

    // Opens (or creates, with its parent folders) the file and loads it.
    // - A file that is not a store (not SQLite, damaged pages, another table) is moved
    //   aside to "<file>.damaged-YYYYMMDD-HHMMSS" and the store starts empty.
    // - A row the store can't hold (an int beyond 32 bits, a blob, an unknown type)
    //   is skipped with a warning and left in the file as it is.
    // - A file that exists but stays locked (or unreadable) through `openWait` is left
    //   alone for the whole run: the store starts empty, savingDisabled() is true and
    //   no flush ever writes over the player's save.
    // - A file that doesn't exist and can't be created yet (folder not creatable) is
    //   retried by every Flush().
    // An empty path gives an in-memory store.
    explicit PrefsStore(std::filesystem::path file, ErrorSink onError = {});
    PrefsStore(std::filesystem::path file, Settings settings);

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

    // The file could not be read at start-up, so this run keeps its changes in memory
    // and never writes the file; every Flush() fails.
    bool savingDisabled() const { return savingDisabled_; }
    // Why the last Flush() (or the opening) failed; empty once a flush succeeds.
    const std::string& saveProblem() const { return saveProblem_; }
    // Rows of the file skipped at load (still in the file, untouched).
    std::size_t skippedRows() const { return skipped_.size(); }
    bool IsSkipped(std::string_view key) const { return skipped_.find(key) != skipped_.end(); }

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
    void Warn(const std::string& message) const;

    // Long enough to ride out a tool reading the file, short enough not to stall a
    // scene load for long when something holds the file for good.
    static constexpr std::chrono::milliseconds kFlushBusyWait{250};

    bool Attach(std::string& reason, std::chrono::milliseconds wait, bool& busy);
    OpenResult OpenAndLoad(Values& rows, std::chrono::milliseconds wait);
    bool MoveAside(std::filesystem::path& aside, std::string& error) const;
    bool FileWasReplaced() const;
    void DropConnection();
    void CloseConnection();
    bool WriteChanges(std::string& reason);
    // Deletes the rows of keys memory doesn't hold, keeping the skipped ones.
    int DeleteRowsNotHeld();

    std::filesystem::path file_;
    ErrorSink onError_;
    ErrorSink onWarning_;
    std::chrono::milliseconds openWait_{0};
    sqlite3* db_ = nullptr;
    std::uint64_t fileDevice_ = 0;
    std::uint64_t fileInode_ = 0;

    Values values_;
    // Keys whose row must be upserted (if in values_) or deleted (if not).
    std::set<std::string, std::less<>> dirty_;
    // The table must be emptied before dirty_ is applied.
    bool clearAll_ = false;
    // The table must end up holding what memory holds, plus the rows skipped at load.
    bool rewriteAll_ = false;
    // The file has been read at least once this run.
    bool fileRead_ = false;
    bool savingDisabled_ = false;
    std::string saveProblem_;
    // Keys of rows skipped at load: never read, never written unless the game sets them.
    std::set<std::string, std::less<>> skipped_;
};

}  // namespace engine
