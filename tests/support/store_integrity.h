// SQLite's own integrity check of a settings file, as the sqlite3 shell gives it: "ok" for a
// sound store, SQLite's first complaint otherwise, "cannot open" when the file cannot be opened
// at all. A hot rollback journal (a writer killed while it made the store) is first rolled back
// by a connection that may write, as every such connection does on opening; otherwise the file
// is only read, so nothing about it changes.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace tw::test {

inline std::string integrityOf(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    if (std::filesystem::exists(file.string() + "-journal")) {
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
            sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        db = nullptr;
    }
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW) {
            result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return result;
}

}  // namespace tw::test
