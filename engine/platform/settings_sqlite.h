// The settings store's SQLite plumbing: every connection to a settings file is opened here, the
// one way (never through a link, with a busy timeout, extended result codes), and statements
// run through one helper that turns SQLite's codes into a verdict on the file.
// Used by settings_store.cpp and settings_recovery.cpp only.
#pragma once

#include <sqlite3.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/platform/settings_store.h"

namespace tw::settings {

using Db = std::unique_ptr<sqlite3, detail::CloseSqlite>;
using Stmt = std::unique_ptr<sqlite3_stmt, detail::FinalizeSqlite>;

// What a look at a settings file found.
enum class Verdict {
    Good,        // a store (or nothing yet): use it
    Unreadable,  // its contents are not a store: move it aside and start afresh
    CannotOpen,  // the disk, the permissions, a lock or a link stand in the way: run from memory
};

struct Check {
    Verdict verdict = Verdict::Good;
    std::string reason;  // for the log; empty when Good
    int code = 0;        // the SQLite result code, when SQLite gave the verdict
};

inline Check unreadable(std::string reason) {
    return {Verdict::Unreadable, std::move(reason)};
}
inline Check cannotOpen(std::string reason) {
    return {Verdict::CannotOpen, std::move(reason)};
}

// A second copy of the game may be committing, or making the file; its transactions are short,
// so waiting is better than failing.
constexpr int kBusyTimeoutMs = 2000;

// How a connection may use the file.
enum class Access {
    ReadWrite,  // creating the file when missing
    ReadOnly,
    Immutable,  // read-only, trusting that nobody changes the file: needs no side file at all
};

// Opens `path` (an absolute path) with SQLITE_OPEN_NOFOLLOW, the busy timeout and extended
// result codes. On failure `db` may still hold a handle for the error message.
Check open(const std::string& path, Access access, Db& db);

// Runs `sql`, handing each row to `row` (a function of sqlite3_stmt* returning a Check); the
// first row check that is not Good ends it.
template <typename Row>
Check query(sqlite3* db, std::string_view sql, Row&& row);

// Runs `sql` for its effect, ignoring any rows.
Check exec(sqlite3* db, std::string_view sql);

// The verdict for SQLite result `code` on `db` (which may be null).
Check failed(sqlite3* db, int code);

// Column `column` of the current row as bytes (empty for NULL).
std::string columnText(sqlite3_stmt* st, int column);

// A key for a log line: quoted, and cut after 64 bytes (keys are any bytes of any length).
std::string quotedKey(std::string_view key);

// True when `code` is a lock held by another connection (SQLITE_BUSY, SQLITE_LOCKED).
bool isBusy(int code);

template <typename Row>
Check query(sqlite3* db, std::string_view sql, Row&& row) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, nullptr);
    Stmt st(raw);
    if (rc != SQLITE_OK) return failed(db, rc);
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        if (Check stop = row(st.get()); stop.verdict != Verdict::Good) return stop;
    }
    return rc == SQLITE_DONE ? Check{} : failed(db, rc);
}

}  // namespace tw::settings
