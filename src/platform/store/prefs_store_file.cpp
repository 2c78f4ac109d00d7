#include "platform/store/prefs_store.h"

#include <sys/stat.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <ctime>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/store/detail/sqlite_support.h"

// The half of the store that talks to the file: opening and checking it, reading the
// rows, moving a damaged file aside and writing a flush.

namespace engine {
namespace {

using namespace store_detail;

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
    bool busy = false;
};

bool PrefsStore::Attach(std::string& reason, std::chrono::milliseconds wait, bool& busy) {
    using Outcome = OpenResult::Outcome;
    {
        // SQLite takes an empty file for a new database; a save that lost its bytes is
        // damage all the same, and the player should hear of it.
        struct stat info {};
        if (::stat(file_.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size == 0) {
            Report("prefs: " + Quoted(file_) +
                   " is empty (0 bytes), so whatever it held is gone; starting with an "
                   "empty store");
        }
    }
    Values rows;
    OpenResult result = OpenAndLoad(rows, wait);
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
        result = OpenAndLoad(rows, wait);
    }
    if (result.outcome != Outcome::Ready) {
        reason = result.reason;
        busy = result.busy;
        return false;
    }

    struct stat info {};
    if (::stat(file_.c_str(), &info) == 0) {
        fileDevice_ = static_cast<std::uint64_t>(info.st_dev);
        fileInode_ = static_cast<std::uint64_t>(info.st_ino);
    }

    if (clearAll_ || rewriteAll_) {
        // Memory holds the whole picture (a delete-all, or a file that went away after
        // it was read): the table is rewritten from it.
    } else if (!fileRead_) {
        // The save could not be reached at start-up, so whatever this run stored meanwhile
        // came from first-run defaults, not from the player's progress: the save wins.
        std::size_t overridden = 0;
        for (auto& [key, value] : rows) {
            if (const auto it = dirty_.find(key); it != dirty_.end()) {
                dirty_.erase(it);
                ++overridden;
            }
            values_.insert_or_assign(key, std::move(value));
        }
        if (overridden > 0) {
            Warn("prefs: " + Quoted(file_) + " became readable only after start-up; its values of " +
                 std::to_string(overridden) + " key(s) win over the ones set before it could be read");
        }
    } else {
        // Changes made while the file couldn't be read win over what it holds; keys
        // this run never touched come from the file.
        for (auto& [key, value] : rows) {
            if (!dirty_.contains(key)) values_.try_emplace(key, std::move(value));
        }
    }
    fileRead_ = true;
    return true;
}

PrefsStore::OpenResult PrefsStore::OpenAndLoad(Values& rows, std::chrono::milliseconds wait) {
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
    sqlite3_busy_timeout(db_, static_cast<int>(wait.count()));

    // Statements still alive when this runs are finalized by their destructors; with
    // sqlite3_close_v2 the connection goes away right after that.
    auto fail = [this](int code, const std::string& what) {
        OpenResult result{IsDamage(code) ? Outcome::Damaged : Outcome::Unavailable, what + ": " + ErrorText(db_, code),
                          IsBusy(code)};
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

    skipped_.clear();
    {
        Statement select(db_, "SELECT key, type, value FROM prefs");
        if (!select.ok()) return fail(select.rc(), "reading the prefs table");
        sqlite3_stmt* row = select.get();
        while ((rc = sqlite3_step(row)) == SQLITE_ROW) {
            // A row the store can't hold is someone else's edit: the rest of the save is
            // fine, so only that row is left out (and left in the file as it is).
            // Types first: reading a column as text converts it in place.
            const int keyStorage = sqlite3_column_type(row, 0);
            const int typeStorage = sqlite3_column_type(row, 1);
            const int storage = sqlite3_column_type(row, 2);
            std::string key(ColumnText(row, 0));
            const std::string_view type = ColumnText(row, 1);
            auto skip = [&](const char* why) {
                Warn("prefs: " + Quoted(file_) + ": skipped row '" + key.substr(0, 80) + "' of type '" +
                     std::string(type.substr(0, 20)) + "': " + why + "; it stays in the file untouched");
                skipped_.insert(std::move(key));
            };
            if (keyStorage != SQLITE_TEXT) {
                skip("its key is not text");
            } else if (typeStorage != SQLITE_TEXT) {
                skip("its type is not text");
            } else if (type == "int") {
                const sqlite3_int64 value = sqlite3_column_int64(row, 2);
                if (storage != SQLITE_INTEGER) {
                    skip("its value is not an integer");
                } else if (value < INT_MIN || value > INT_MAX) {
                    skip("its value does not fit in 32 bits");
                } else {
                    rows.insert_or_assign(std::move(key), Value(std::in_place_type<int>, static_cast<int>(value)));
                }
            } else if (type == "float") {
                // Someone editing the file by hand may well type 2 for 2.0.
                const double value = sqlite3_column_double(row, 2);
                if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) {
                    skip("its value is not a number");
                } else if (std::isnan(value) || (std::isfinite(value) && std::fabs(value) > FLT_MAX)) {
                    skip("its value does not fit in a float");
                } else {
                    rows.insert_or_assign(std::move(key), Value(std::in_place_type<float>, static_cast<float>(value)));
                }
            } else if (type == "string") {
                if (storage != SQLITE_TEXT) {
                    skip("its value is not text");
                } else {
                    rows.insert_or_assign(std::move(key), Value(std::in_place_type<std::string>, ColumnText(row, 2)));
                }
            } else {
                skip("the type is not int, float or string");
            }
        }
        if (rc != SQLITE_DONE) return fail(rc, "reading the prefs table");
    }
    // Reading is done: from here on the connection only flushes, which must not stall.
    sqlite3_busy_timeout(db_, static_cast<int>(kFlushBusyWait.count()));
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
    // full picture, so rewrite all of it (but for the rows it skipped, which stay).
    rewriteAll_ = true;
    dirty_.clear();
    for (const auto& entry : values_) dirty_.emplace_hint(dirty_.end(), entry.first);
}

void PrefsStore::CloseConnection() {
    if (db_ == nullptr) return;
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

int PrefsStore::DeleteRowsNotHeld() {
    // By rowid: a skipped row's key may not even be text, so it can't be named by key.
    std::vector<sqlite3_int64> doomed;
    {
        Statement select(db_, "SELECT rowid, key FROM prefs");
        if (!select.ok()) return select.rc();
        int rc;
        while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
            const bool textKey = sqlite3_column_type(select.get(), 1) == SQLITE_TEXT;
            const std::string_view key = ColumnText(select.get(), 1);
            if (skipped_.contains(key) || (textKey && values_.contains(key))) continue;
            doomed.push_back(sqlite3_column_int64(select.get(), 0));
        }
        if (rc != SQLITE_DONE) return rc;
    }
    Statement erase(db_, "DELETE FROM prefs WHERE rowid = ?1");
    if (!erase.ok()) return erase.rc();
    for (const sqlite3_int64 rowid : doomed) {
        int rc = sqlite3_bind_int64(erase.get(), 1, rowid);
        if (rc == SQLITE_OK) rc = sqlite3_step(erase.get());
        sqlite3_reset(erase.get());
        if (rc != SQLITE_DONE && rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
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
            } else if (rewriteAll_) {
                const int cleared = DeleteRowsNotHeld();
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
