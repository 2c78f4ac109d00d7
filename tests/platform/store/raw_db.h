#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace store_test {

// A second, plain SQLite connection to a prefs file: what any other client (or
// another process) sees, independent of the store under test.
class RawDb {
public:
    explicit RawDb(const std::filesystem::path& file) {
        if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
            sqlite3_close_v2(db_);
            throw std::runtime_error("cannot open " + file.string());
        }
    }
    ~RawDb() { sqlite3_close_v2(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // Returns the SQLite result code; fixed test SQL only.
    int Exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }

    // First column of the first row as text, or nullopt when there is no row.
    std::optional<std::string> QueryText(const std::string& sql, const std::string& param = {}, bool bind = false) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            throw std::runtime_error(std::string("prepare failed: ") + sqlite3_errmsg(db_));
        }
        if (bind) sqlite3_bind_text64(stmt, 1, param.data(), param.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        std::optional<std::string> result;
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            result = text != nullptr ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)))
                                     : std::string();
        }
        sqlite3_finalize(stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) throw std::runtime_error("step failed");
        return result;
    }

    long long Count(const std::string& table = "prefs") {
        return std::stoll(*QueryText("SELECT count(*) FROM " + table));
    }

private:
    sqlite3* db_ = nullptr;
};

}  // namespace store_test
