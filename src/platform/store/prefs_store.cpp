#include "platform/store/prefs_store.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <ctime>
#include <iostream>
#include <string>
#include <system_error>
#include <utility>

namespace engine {
namespace {

// Long enough to ride out a tool reading the file, short enough not to stall a frame
// for long when something holds the file for good.
constexpr int kBusyTimeoutMs = 250;

constexpr const char* kCreateTableSql =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL CHECK (type IN "
    "('int','float','string')), value NOT NULL)";

constexpr const char* kUpsertSql =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";

constexpr const char* kDeleteSql = "DELETE FROM prefs WHERE key = ?1";

// Files SQLite keeps beside the database. They belong to it: a leftover journal
// would be replayed onto (or deleted by) whatever file takes the name next.
constexpr const char* kSideFileSuffixes[] = {"-journal", "-wal", "-shm"};

static_assert(static_cast<std::size_t>(PrefsStore::Kind::Int) == 0);
static_assert(static_cast<std::size_t>(PrefsStore::Kind::Float) == 1);
static_assert(static_cast<std::size_t>(PrefsStore::Kind::String) == 2);

class Statement {
public:
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return rc_ == SQLITE_OK && stmt_ != nullptr; }
    int rc() const { return rc_ == SQLITE_OK && stmt_ == nullptr ? SQLITE_MISUSE : rc_; }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

std::string Quoted(const std::filesystem::path& path) {
    // Built by appending: GCC 12 at -O3 warns falsely (-Wrestrict) on "'" + string.
    std::string text;
    text.reserve(path.native().size() + 2);
    text += '\'';
    text += path.native();
    text += '\'';
    return text;
}

std::string ErrorText(sqlite3* db, int rc) {
    std::string text = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return text + " (sqlite code " + std::to_string(rc) + ")";
}

bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool IsBusy(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

std::string_view ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    if (text == nullptr) return {};
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))};
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

bool SameValue(const std::variant<int, float, std::string>& a, const std::variant<int, float, std::string>& b) {
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a)) {
        return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

const char* TypeName(const std::variant<int, float, std::string>& value) {
    switch (value.index()) {
        case 0: return "int";
        case 1: return "float";
        default: return "string";
    }
}

}  // namespace

struct PrefsStore::OpenResult {
    enum class Outcome { Ready, Damaged, Unavailable };
    Outcome outcome = Outcome::Ready;
    std::string reason;
};

PrefsStore::PrefsStore() = default;

PrefsStore::PrefsStore(std::filesystem::path file, ErrorSink onError)
    : file_(std::move(file)), onError_(std::move(onError)) {
    if (file_.empty()) return;
    std::string reason;
    if (!Attach(reason)) {
        Report("prefs: cannot open " + Quoted(file_) + ": " + reason +
               "; starting empty and retrying at the next flush");
    }
}

PrefsStore::~PrefsStore() {
    try {
        if (!file_.empty() && pendingChanges() > 0) Flush();
    } catch (...) {
        // A throwing sink must not take the game down on the way out.
    }
    CloseConnection();
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int* value = std::get_if<int>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const float* value = std::get_if<float>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        if (const std::string* value = std::get_if<std::string>(&it->second)) return *value;
    }
    return std::string(defaultValue);
}

void PrefsStore::SetInt(std::string_view key, int value) { Set(key, Value(std::in_place_type<int>, value)); }

void PrefsStore::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        Report("prefs: refusing to store NaN under key '" + std::string(key) + "'; it keeps its previous value");
        return;
    }
    Set(key, Value(std::in_place_type<float>, value));
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    Set(key, Value(std::in_place_type<std::string>, value));
}

bool PrefsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PrefsStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        MarkDirty(key);
        values_.erase(it);
    } else if (!file_.empty() && db_ == nullptr) {
        // The file hasn't been read yet, so it may still hold the key.
        MarkDirty(key);
    }
}

void PrefsStore::DeleteAll() {
    const bool fileUnread = !file_.empty() && db_ == nullptr;
    if (values_.empty() && dirty_.empty() && !fileUnread) return;
    values_.clear();
    dirty_.clear();
    clearAll_ = true;
}

std::optional<PrefsStore::Kind> PrefsStore::KindOf(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return static_cast<Kind>(it->second.index());
}

std::vector<PrefsStore::Entry> PrefsStore::Entries() const {
    std::vector<Entry> entries;
    entries.reserve(values_.size());
    for (const auto& [key, value] : values_) {
        Entry& entry = entries.emplace_back();
        entry.key = key;
        entry.kind = static_cast<Kind>(value.index());
        if (const int* i = std::get_if<int>(&value)) entry.i = *i;
        if (const float* f = std::get_if<float>(&value)) entry.f = *f;
        if (const std::string* s = std::get_if<std::string>(&value)) entry.s = *s;
    }
    return entries;
}

const std::filesystem::path& PrefsStore::file() const { return file_; }

std::size_t PrefsStore::pendingChanges() const { return dirty_.size() + (clearAll_ ? 1 : 0); }

bool PrefsStore::Flush() {
    if (file_.empty()) {
        dirty_.clear();
        clearAll_ = false;
        return true;
    }
    if (db_ != nullptr && FileWasReplaced()) {
        Report("prefs: " + Quoted(file_) + " vanished or was replaced while open; rewriting it from memory");
        DropConnection();
    }
    if (db_ == nullptr) {
        std::string reason;
        if (!Attach(reason)) {
            Report("prefs: cannot flush to " + Quoted(file_) + ": " + reason + "; keeping " +
                   std::to_string(pendingChanges()) + " pending change(s) for the next flush");
            return false;
        }
    }
    if (pendingChanges() == 0) return true;

    std::string reason;
    if (!WriteChanges(reason)) {
        Report("prefs: flush to " + Quoted(file_) + " failed: " + reason + "; keeping " +
               std::to_string(pendingChanges()) + " pending change(s) for the next flush");
        return false;
    }
    dirty_.clear();
    clearAll_ = false;
    return true;
}

void PrefsStore::Set(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (SameValue(it->second, value)) return;
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    MarkDirty(key);
}

void PrefsStore::MarkDirty(std::string_view key) {
    if (!dirty_.contains(key)) dirty_.emplace(key);
}

void PrefsStore::Report(const std::string& message) const {
    if (onError_) {
        onError_(message);
    } else {
        std::cerr << message << '\n';
    }
}

bool PrefsStore::Attach(std::string& reason) {
    using Outcome = OpenResult::Outcome;
    Values rows;
    OpenResult result = OpenAndLoad(rows);
    if (result.outcome == Outcome::Damaged) {
        std::filesystem::path aside;
        std::string moveError;
        if (!MoveAside(aside, moveError)) {
            reason = "the file is damaged (" + result.reason + ") and could not be moved aside: " + moveError;
            return false;
        }
        Report("prefs: " + Quoted(file_) + " is damaged (" + result.reason + "); moved it to " + Quoted(aside) +
               " and starting with an empty store");
        rows.clear();
        result = OpenAndLoad(rows);
    }
    if (result.outcome != Outcome::Ready) {
        reason = result.reason;
        return false;
    }

    struct stat info {};
    if (::stat(file_.c_str(), &info) == 0) {
        fileDevice_ = static_cast<std::uint64_t>(info.st_dev);
        fileInode_ = static_cast<std::uint64_t>(info.st_ino);
    }

    // Changes made while the file couldn't be read win over what it holds; keys
    // this run never touched come from the file.
    if (!clearAll_) {
        for (auto& [key, value] : rows) {
            if (!dirty_.contains(key)) values_.try_emplace(key, std::move(value));
        }
    }
    return true;
}

PrefsStore::OpenResult PrefsStore::OpenAndLoad(Values& rows) {
    using Outcome = OpenResult::Outcome;

    std::error_code ec;
    const std::filesystem::path parent = file_.parent_path();
    if (!parent.empty()) {
        std::filesystem::create_directories(parent, ec);
        if (ec) return {Outcome::Unavailable, "cannot create folder " + Quoted(parent) + ": " + ec.message()};
    }

    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        OpenResult result{Outcome::Unavailable, ErrorText(db, rc)};
        sqlite3_close_v2(db);
        return result;
    }
    db_ = db;
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);

    // Statements still alive when this runs are finalized by their destructors; with
    // sqlite3_close_v2 the connection goes away right after that.
    auto fail = [this](int code, const std::string& what) {
        OpenResult result{IsDamage(code) ? Outcome::Damaged : Outcome::Unavailable, what + ": " + ErrorText(db_, code)};
        CloseConnection();
        return result;
    };
    auto damaged = [this](std::string what) {
        CloseConnection();
        return OpenResult{Outcome::Damaged, std::move(what)};
    };

    // A rollback journal keeps the database a single self-contained file after every
    // commit (copy or sync tools only ever see one file). FULL syncs the journal and
    // the database on commit, so a flush that returned true survives a crash of the
    // process and of the machine. Flushes are rare, the extra syncs don't matter.
    rc = sqlite3_exec(db_, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "reading the file");
    rc = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "setting up the file");

    {
        Statement check(db_, "PRAGMA quick_check(1)");
        if (!check.ok()) return fail(check.rc(), "checking the file");
        rc = sqlite3_step(check.get());
        if (rc != SQLITE_ROW) return fail(rc, "checking the file");
        const std::string_view verdict = ColumnText(check.get(), 0);
        if (verdict != "ok") return damaged("integrity check: " + std::string(verdict));
    }

    std::string objectType;
    {
        // SQLite names are case-insensitive, so "PREFS" would be the same table.
        Statement find(db_, "SELECT type FROM sqlite_master WHERE name = 'prefs' COLLATE NOCASE");
        if (!find.ok()) return fail(find.rc(), "reading the schema");
        rc = sqlite3_step(find.get());
        if (rc == SQLITE_ROW) {
            objectType = std::string(ColumnText(find.get(), 0));
        } else if (rc != SQLITE_DONE) {
            return fail(rc, "reading the schema");
        }
    }
    if (objectType.empty()) {
        rc = sqlite3_exec(db_, kCreateTableSql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc, "creating the prefs table");
    } else if (objectType != "table") {
        return damaged("'prefs' is a " + objectType + ", not a table");
    }

    {
        struct Column {
            std::string_view name;
            std::string_view type;
            int primaryKey;
        };
        static constexpr Column kColumns[] = {{"key", "TEXT", 1}, {"type", "TEXT", 0}, {"value", "", 0}};
        Statement info(db_, "PRAGMA table_info(prefs)");
        if (!info.ok()) return fail(info.rc(), "reading the prefs table");
        std::size_t count = 0;
        bool matches = true;
        while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
            // Columns of table_info: cid, name, type, notnull, dflt_value, pk.
            if (count < std::size(kColumns)) {
                const Column& want = kColumns[count];
                matches = matches && EqualsIgnoringCase(ColumnText(info.get(), 1), want.name) &&
                          EqualsIgnoringCase(ColumnText(info.get(), 2), want.type) &&
                          sqlite3_column_int(info.get(), 3) == 1 &&
                          sqlite3_column_int(info.get(), 5) == want.primaryKey;
            }
            ++count;
        }
        if (rc != SQLITE_DONE) return fail(rc, "reading the prefs table");
        if (!matches || count != std::size(kColumns)) return damaged("the prefs table has the wrong columns");
    }

    {
        Statement select(db_, "SELECT key, type, value FROM prefs");
        if (!select.ok()) return fail(select.rc(), "reading the prefs table");
        sqlite3_stmt* row = select.get();
        while ((rc = sqlite3_step(row)) == SQLITE_ROW) {
            if (sqlite3_column_type(row, 0) != SQLITE_TEXT) return damaged("a row has a key that is not text");
            std::string key(ColumnText(row, 0));
            const std::string_view type = ColumnText(row, 1);
            const int storage = sqlite3_column_type(row, 2);
            auto badRow = [&] {
                return damaged("row '" + key + "' of type '" + std::string(type) + "' holds a bad value");
            };
            if (sqlite3_column_type(row, 1) != SQLITE_TEXT) return badRow();
            if (type == "int") {
                if (storage != SQLITE_INTEGER) return badRow();
                const sqlite3_int64 value = sqlite3_column_int64(row, 2);
                if (value < INT_MIN || value > INT_MAX) return badRow();
                rows.insert_or_assign(std::move(key), Value(std::in_place_type<int>, static_cast<int>(value)));
            } else if (type == "float") {
                // Someone editing the file by hand may well type 2 for 2.0.
                if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) return badRow();
                const double value = sqlite3_column_double(row, 2);
                if (std::isnan(value) || (std::isfinite(value) && std::fabs(value) > FLT_MAX)) return badRow();
                rows.insert_or_assign(std::move(key), Value(std::in_place_type<float>, static_cast<float>(value)));
            } else if (type == "string") {
                if (storage != SQLITE_TEXT) return badRow();
                rows.insert_or_assign(std::move(key), Value(std::in_place_type<std::string>, ColumnText(row, 2)));
            } else {
                return badRow();
            }
        }
        if (rc != SQLITE_DONE) return fail(rc, "reading the prefs table");
    }
    return {};
}

bool PrefsStore::MoveAside(std::filesystem::path& aside, std::string& error) const {
    char stamp[32] = {};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);

    const std::string original = file_.string();
    const std::string base = original + ".damaged-" + stamp;
    auto taken = [](const std::string& name) {
        std::error_code ec;
        if (std::filesystem::exists(name, ec) || ec) return true;
        for (const char* suffix : kSideFileSuffixes) {
            if (std::filesystem::exists(name + suffix, ec) || ec) return true;
        }
        return false;
    };
    std::string name = base;
    for (int n = 2; taken(name); ++n) name = base + "-" + std::to_string(n);

    // Side files first: once the main file is gone, SQLite would delete a journal
    // it finds beside the fresh empty file.
    std::error_code ec;
    for (const char* suffix : kSideFileSuffixes) {
        const std::string side = original + suffix;
        if (!std::filesystem::exists(side, ec)) continue;
        std::filesystem::rename(side, name + suffix, ec);
        if (ec) {
            error = "cannot move " + Quoted(side) + " to " + Quoted(name + suffix) + ": " + ec.message();
            return false;
        }
    }
    std::filesystem::rename(original, name, ec);
    if (ec) {
        error = "cannot move it to " + Quoted(name) + ": " + ec.message();
        return false;
    }
    aside = name;
    return true;
}

bool PrefsStore::FileWasReplaced() const {
    struct stat info {};
    if (::stat(file_.c_str(), &info) != 0) return true;
    return static_cast<std::uint64_t>(info.st_dev) != fileDevice_ ||
           static_cast<std::uint64_t>(info.st_ino) != fileInode_;
}

void PrefsStore::DropConnection() {
    CloseConnection();
    // Whatever file we reach next may not hold what the old one did; memory has the
    // full picture, so rewrite all of it.
    clearAll_ = true;
    dirty_.clear();
    for (const auto& entry : values_) dirty_.emplace_hint(dirty_.end(), entry.first);
}

void PrefsStore::CloseConnection() {
    if (db_ == nullptr) return;
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool PrefsStore::WriteChanges(std::string& reason) {
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        reason = ErrorText(db_, rc);
    } else {
        auto run = [&]() -> int {
            if (clearAll_) {
                const int cleared = sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr);
                if (cleared != SQLITE_OK) return cleared;
            }
            if (!dirty_.empty()) {
                Statement upsert(db_, kUpsertSql);
                if (!upsert.ok()) return upsert.rc();
                Statement erase(db_, kDeleteSql);
                if (!erase.ok()) return erase.rc();
                for (const std::string& key : dirty_) {
                    const auto it = values_.find(key);
                    sqlite3_stmt* stmt = it != values_.end() ? upsert.get() : erase.get();
                    int step = sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
                    if (step == SQLITE_OK && it != values_.end()) {
                        const Value& value = it->second;
                        step = sqlite3_bind_text(stmt, 2, TypeName(value), -1, SQLITE_STATIC);
                        if (step == SQLITE_OK) {
                            if (const int* i = std::get_if<int>(&value)) {
                                step = sqlite3_bind_int(stmt, 3, *i);
                            } else if (const float* f = std::get_if<float>(&value)) {
                                step = sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
                            } else {
                                const std::string& s = std::get<std::string>(value);
                                step = sqlite3_bind_text64(stmt, 3, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
                            }
                        }
                    }
                    if (step == SQLITE_OK) {
                        step = sqlite3_step(stmt);
                        if (step == SQLITE_DONE) step = SQLITE_OK;
                    }
                    sqlite3_reset(stmt);
                    sqlite3_clear_bindings(stmt);
                    if (step != SQLITE_OK) return step;
                }
            }
            return sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        };
        rc = run();
        if (rc != SQLITE_OK) {
            reason = ErrorText(db_, rc);
            // SQLite may already have rolled back on its own (disk full, I/O error).
            if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    if (rc == SQLITE_OK) return true;
    // Someone else holding the file is worth waiting out on the same connection;
    // anything else gets a fresh connection (and a full rewrite) next time.
    if (!IsBusy(rc)) DropConnection();
    return false;
}

}  // namespace engine
