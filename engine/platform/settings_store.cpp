#include "engine/platform/settings_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/platform/data_folder.h"
#include "engine/platform/log.h"
#include "engine/platform/settings_sync.h"

namespace tw {

namespace fs = std::filesystem;

namespace {

using Db = std::unique_ptr<sqlite3, detail::CloseSqlite>;
using Stmt = std::unique_ptr<sqlite3_stmt, detail::FinalizeSqlite>;

constexpr std::string_view kTableSql =
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value INTEGER) WITHOUT ROWID";
// A second game instance may be committing; its fsync is short, so waiting is better than failing.
constexpr int kBusyTimeoutMs = 1000;

// The files SQLite keeps beside a database; they belong to it and go where it goes.
constexpr std::array<std::string_view, 3> kSideSuffixes{"-wal", "-shm", "-journal"};

fs::path withSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

bool present(const fs::path& file) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(file, ec));
}

std::uintmax_t sizeOf(const fs::path& file) {
    std::error_code ec;
    std::uintmax_t size = fs::file_size(file, ec);
    return ec ? 0 : size;
}

// Keys are any bytes of any length; a log line shows a readable start of one.
std::string shown(std::string_view key) {
    constexpr std::size_t kMax = 64;
    std::string text = "\"";
    text.append(key.substr(0, kMax)).append(key.size() > kMax ? "...\"" : "\"");
    return text;
}

enum class Verdict { Good, Unreadable, CannotOpen };

struct Check {
    Verdict verdict = Verdict::Good;
    std::string reason;
};

// Codes that blame the file's contents rather than the disk, the permissions or a lock. A hot
// rollback journal is never one of ours (the store writes through a write-ahead log), and
// replaying it would change the file, so it counts as unreadable too. A plain SQLITE_ERROR
// while reading a file whose header is SQLite's comes from what the file holds (an unsupported
// schema format, a schema naming an unknown collation): our own statements are fixed.
bool blamesContents(int code) {
    if (code == SQLITE_READONLY_ROLLBACK || code == SQLITE_IOERR_SHORT_READ) return true;
    switch (code & 0xff) {
        case SQLITE_ERROR:
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
            return true;
        default:
            return false;
    }
}

Check failed(sqlite3* db, int code) {
    return {blamesContents(code) ? Verdict::Unreadable : Verdict::CannotOpen,
            db ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
}

Check unreadable(std::string reason) {
    return {Verdict::Unreadable, std::move(reason)};
}

std::string columnText(sqlite3_stmt* st, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(st, column)))
                : std::string();
}

// Runs a query, handing each row to `row`; the first row check that is not Good ends it.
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

std::uint32_t bigEndian(const unsigned char* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | bytes[i];
    return value;
}

// The magic string, and a size that fits the header. SQLite reads pages missing from the end
// of a file cut short as zeros and its integrity check passes, so a cut is caught here: with
// no write-ahead log to finish the file, it must be exactly its page count times its page
// size; with one (a checkpoint may have stopped half-way), at least a whole number of pages.
Check checkHeader(const fs::path& file) {
    constexpr char kMagic[] = "SQLite format 3";  // 16 bytes with its terminator
    constexpr std::size_t kHeaderBytes = 100;
    unsigned char header[kHeaderBytes] = {};
    int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {Verdict::CannotOpen, std::strerror(errno)};
    ssize_t got = pread(fd, header, sizeof header, 0);
    int error = errno;
    struct stat info {};
    const bool sized = fstat(fd, &info) == 0;
    if (!sized) error = errno;
    close(fd);
    if (got < 0 || !sized) return {Verdict::CannotOpen, std::strerror(error)};
    if (got < static_cast<ssize_t>(sizeof kMagic) ||
        std::memcmp(header, kMagic, sizeof kMagic) != 0) {
        return unreadable("not an SQLite database");
    }
    if (got != static_cast<ssize_t>(sizeof header)) return unreadable("its header is cut short");

    // Offsets from SQLite's file format: page size at 16 (1 meaning 65536), change counter at
    // 24, page count at 28, valid when the counter matches the one at 92.
    std::uint64_t pageSize = bigEndian(header + 16, 2);
    if (pageSize == 1) pageSize = 65536;
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0) {
        return unreadable("its page size " + std::to_string(pageSize) + " is not one SQLite uses");
    }
    const auto size = static_cast<std::uint64_t>(info.st_size);
    const std::string sizeText = "the file is " + std::to_string(size) + " bytes";
    if (sizeOf(withSuffix(file, "-wal")) > 0) {
        if (size % pageSize != 0) {
            return unreadable(sizeText + ", not a whole number of " + std::to_string(pageSize) +
                              "-byte pages");
        }
        return {};
    }
    const std::uint32_t pageCount = bigEndian(header + 28, 4);
    const bool countValid = pageCount != 0 && std::memcmp(header + 24, header + 92, 4) == 0;
    if (countValid && size != pageCount * pageSize) {
        return unreadable(sizeText + " but its header gives " + std::to_string(pageCount) +
                          " pages of " + std::to_string(pageSize) + " bytes");
    }
    if (!countValid && size % pageSize != 0) {
        return unreadable(sizeText + ", not a whole number of " + std::to_string(pageSize) +
                          "-byte pages");
    }
    return {};
}

// True when the header's write version (byte 18) is one SQLite does not write, which makes it
// open the file read-only however writable the file is. The store never writes one: it is
// damage, or a file from elsewhere.
bool headerForbidsWriting(const fs::path& file) {
    unsigned char header[20] = {};
    int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const ssize_t got = pread(fd, header, sizeof header, 0);
    close(fd);
    return got == static_cast<ssize_t>(sizeof header) && header[18] > 2;
}

// "file:" URI of `path` for SQLite, with the characters a URI reserves percent-encoded.
std::string fileUri(const std::string& path) {
    std::string uri = "file:";
    for (unsigned char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || std::strchr("/-._~", c) != nullptr;
        if (plain && c != '\0') {
            uri += static_cast<char>(c);
        } else {
            static constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri;
}

// Reads the store at `file` without writing to it, calling keep(key, value) for each usable row.
// Runs on a read-only connection that never checkpoints, so a damaged file and its write-ahead
// log stay exactly as they were found.
template <typename Keep>
Check readStore(const fs::path& file, const std::string& openPath, Keep&& keep) {
    std::error_code ec;
    fs::file_status status = fs::status(file, ec);
    if (status.type() == fs::file_type::not_found) {
        // A log without its database would be replayed into the new one: set it aside instead.
        if (sizeOf(withSuffix(file, "-wal")) > 0) {
            return unreadable("a write-ahead log is there without its database");
        }
        return {};
    }
    if (ec) return {Verdict::CannotOpen, ec.message()};
    if (status.type() != fs::file_type::regular) return {Verdict::CannotOpen, "not a regular file"};
    if (sizeOf(file) == 0) {
        // SQLite would delete the log of a 0-byte database on opening it.
        if (sizeOf(withSuffix(file, "-wal")) > 0) {
            return unreadable("the file is empty but has a write-ahead log");
        }
        return {};
    }

    // Checked before SQLite sees the file: with a -wal beside it, SQLite would reset the -shm
    // before noticing that the database itself is not one.
    if (Check header = checkHeader(file); header.verdict != Verdict::Good) return header;

    // A read-only connection to a store in write-ahead mode still needs its -shm file, which a
    // folder it cannot write to (a disk remounted read-only, a locked-down account) will not
    // let it make. With no log to replay, the file alone holds everything: then it is read as
    // immutable, which needs no side file at all.
    auto openReadOnly = [&](bool immutable, Db& db) -> Check {
        sqlite3* raw = nullptr;
        const std::string name = immutable ? fileUri(openPath) + "?immutable=1" : openPath;
        const int flags = SQLITE_OPEN_READONLY | (immutable ? SQLITE_OPEN_URI : 0);
        int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
        db.reset(raw);
        if (rc != SQLITE_OK) return failed(db.get(), rc);
        sqlite3_extended_result_codes(db.get(), 1);
        sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        return query(db.get(), "PRAGMA integrity_check", [](sqlite3_stmt* st) {
            std::string result = columnText(st, 0);
            return result == "ok" ? Check{} : unreadable("integrity check: " + result);
        });
    };
    Db db;
    Check check = openReadOnly(false, db);
    if (check.verdict == Verdict::CannotOpen && sizeOf(withSuffix(file, "-wal")) == 0 &&
        !present(withSuffix(file, "-journal"))) {
        check = openReadOnly(true, db);
    }
    if (check.verdict != Verdict::Good) return check;

    bool hasTable = false;
    check = query(db.get(), "SELECT type, name FROM sqlite_schema", [&](sqlite3_stmt* st) {
        std::string type = columnText(st, 0);
        std::string name = columnText(st, 1);
        if (type == "table" && name == "kv") {
            hasTable = true;
            return Check{};
        }
        return unreadable("it holds " + type + " " + name + ", which a settings store has not");
    });
    if (check.verdict != Verdict::Good || !hasTable) return check;

    // The columns decide the shape: key TEXT as the primary key, then value INTEGER.
    std::string columns;
    check = query(db.get(), "SELECT name, type, pk FROM pragma_table_info('kv') ORDER BY cid",
                  [&](sqlite3_stmt* st) {
                      columns += (columns.empty() ? "" : ", ") + columnText(st, 0) + " " +
                                 columnText(st, 1) +
                                 (sqlite3_column_int(st, 2) ? " PRIMARY KEY" : "");
                      return Check{};
                  });
    if (check.verdict != Verdict::Good) return check;
    if (sqlite3_stricmp(columns.c_str(), "key TEXT PRIMARY KEY, value INTEGER") != 0) {
        return unreadable("table kv has columns (" + columns + ")");
    }

    return query(db.get(), "SELECT key, value FROM kv", [&](sqlite3_stmt* st) {
        // Types first: reading a column as text converts it in place.
        const int keyType = sqlite3_column_type(st, 0);
        const int valueType = sqlite3_column_type(st, 1);
        std::string key = columnText(st, 0);
        sqlite3_int64 value = sqlite3_column_int64(st, 1);
        if (keyType != SQLITE_TEXT) {
            log::warn("settings: skipping a key that is not text in " + file.string());
        } else if (valueType != SQLITE_INTEGER || value < INT_MIN || value > INT_MAX) {
            log::warn("settings: skipping " + shown(key) + " in " + file.string() +
                      ": its stored value is not an int");
        } else {
            keep(std::move(key), static_cast<int>(value));
        }
        return Check{};
    });
}

// rename() that fails with EEXIST instead of replacing `to`.
bool renameNoReplace(const fs::path& from, const fs::path& to, int& error) {
#ifdef __EMSCRIPTEN__
    // The browser build's file system has neither renameat2 nor hard links, and only this page
    // writes to it, so a look first is enough.
    struct stat existing {};
    if (lstat(to.c_str(), &existing) == 0) {
        error = EEXIST;
        return false;
    }
    if (rename(from.c_str(), to.c_str()) == 0) return true;
    error = errno;
    return false;
#else
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    error = errno;
    if (error != EINVAL && error != ENOSYS) return false;
    // File systems without RENAME_NOREPLACE: a hard link also refuses an existing name.
    if (link(from.c_str(), to.c_str()) != 0) {
        error = errno;
        return false;
    }
    unlink(from.c_str());
    return true;
#endif
}

struct MoveResult {
    std::vector<fs::path> moved;  // new names, the database first
    std::string error;            // empty on success
};

// Renames `file` and its side files to "<file>.corrupt-<n>[-wal|-shm|-journal]" with the first n
// that replaces nothing.
MoveResult moveAside(const fs::path& file) {
    MoveResult result;
    std::vector<std::string_view> parts{""};
    for (std::string_view suffix : kSideSuffixes) {
        if (present(withSuffix(file, suffix))) parts.push_back(suffix);
    }
    if (!present(file)) parts.erase(parts.begin());

    for (int n = 1; n < 100000; ++n) {
        fs::path target = withSuffix(file, ".corrupt-" + std::to_string(n));
        bool taken = present(target);
        for (std::string_view suffix : kSideSuffixes)
            taken = taken || present(withSuffix(target, suffix));
        if (taken) continue;

        std::size_t done = 0;
        for (std::string_view part : parts) {
            fs::path to = withSuffix(target, part);
            int error = 0;
            if (!renameNoReplace(withSuffix(file, part), to, error)) {
                // Another process took the name between the check and the rename: next n.
                if (error == EEXIST && done == 0) break;
                result.error = "cannot rename " + withSuffix(file, part).string() + " to " +
                               to.string() + ": " + std::strerror(error);
                return result;
            }
            result.moved.push_back(to);
            ++done;
        }
        if (done == parts.size()) return result;
    }
    result.error = "no free name for " + file.string() + ".corrupt-<n>";
    return result;
}

std::string joined(const std::vector<fs::path>& paths) {
    std::string text;
    for (const fs::path& path : paths)
        text += (text.empty() ? "" : ", ") + path.string();
    return text;
}

}  // namespace

void detail::CloseSqlite::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

void detail::FinalizeSqlite::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SettingsStore::SettingsStore(fs::path file) : file_(std::move(file)) {
    const std::string notSaved = "; settings will not be saved this session";
    fs::path parent = file_.parent_path();
    if (!parent.empty() && !ensureFolder(parent)) {
        log::error("settings: cannot create the folder " + parent.string() + " for " +
                   file_.string() + notSaved);
        return;
    }
    // An absolute name keeps SQLite from reading a relative "file:..." as a URI.
    std::error_code ec;
    std::string openPath = fs::absolute(file_, ec).string();
    if (ec) openPath = file_.string();

    // A file found unreadable leaves side files that only this check created; those go.
    std::array<bool, kSideSuffixes.size()> sideWasThere{};
    for (std::size_t i = 0; i < kSideSuffixes.size(); ++i) {
        sideWasThere[i] = present(withSuffix(file_, kSideSuffixes[i]));
    }
    Check check = readStore(file_, openPath, [this](std::string key, int value) {
        values_.emplace(std::move(key), value);
    });

    if (check.verdict == Verdict::CannotOpen) {
        log::error("settings: cannot read " + file_.string() + " (" + check.reason + ")" +
                   notSaved);
        return;
    }
    if (check.verdict == Verdict::Unreadable) {
        values_.clear();
        for (std::size_t i = 0; i < kSideSuffixes.size(); ++i) {
            if (!sideWasThere[i]) fs::remove(withSuffix(file_, kSideSuffixes[i]), ec);
        }
        MoveResult move = moveAside(file_);
        if (!move.error.empty()) {
            log::error("settings: " + file_.string() + " is not a readable settings store (" +
                       check.reason + ") and could not be moved aside (" + move.error + ")" +
                       (move.moved.empty() ? "" : "; moved so far: " + joined(move.moved)) +
                       notSaved);
            return;
        }
        log::error("settings: " + file_.string() + " is not a readable settings store (" +
                   check.reason + "); moved it to " + joined(move.moved) +
                   " and started with empty settings");
    }
    // A header that forbids writing would leave the game unable to save for good: the file is
    // moved aside and what it held is carried over into a new one.
    bool carryOver = false;
    if (check.verdict == Verdict::Good && headerForbidsWriting(file_)) {
        for (std::size_t i = 0; i < kSideSuffixes.size(); ++i) {
            if (!sideWasThere[i]) fs::remove(withSuffix(file_, kSideSuffixes[i]), ec);
        }
        MoveResult move = moveAside(file_);
        carryOver = move.error.empty();
        if (carryOver) {
            log::error("settings: " + file_.string() +
                       " has a header that forbids writing; moved it to " + joined(move.moved) +
                       " and carried its " + std::to_string(values_.size()) + " values over");
        }
    }
    openForWriting(openPath);
    if (carryOver && db_) {
        const std::vector<std::pair<std::string, int>> carried(values_.begin(), values_.end());
        for (const auto& [key, value] : carried)
            setInt(key, value);
    }
    // The read-only look at a read-only file leaves an empty log and its index behind, which
    // only a connection that may write would have removed.
    if (!db_ && !sideWasThere[0] && !sideWasThere[1] && present(withSuffix(file_, "-wal")) &&
        sizeOf(withSuffix(file_, "-wal")) == 0) {
        fs::remove(withSuffix(file_, "-wal"), ec);
        fs::remove(withSuffix(file_, "-shm"), ec);
    }
}

SettingsStore::~SettingsStore() = default;

void SettingsStore::openForWriting(const std::string& openPath) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(openPath.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    Db db(raw);
    auto fail = [&](const std::string& reason) {
        log::error("settings: cannot open " + file_.string() + " for writing (" + reason +
                   "); progress will not be saved this session (" + std::to_string(values_.size()) +
                   " values loaded; changes are kept in memory)");
    };
    if (rc != SQLITE_OK) return fail(db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(rc));
    // SQLite quietly opens a file it may not write read-only; every write would then fail.
    if (sqlite3_db_readonly(db.get(), "main") == 1) return fail("the file is read-only");
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);

    // The journal mode is kept in the file; synchronous is per connection. In write-ahead mode
    // NORMAL writes each commit to the log before the write returns, so it survives the process
    // being killed at any point and the file never tears; the log is synced to the disk at each
    // checkpoint (and at close), not at each commit. A commit costs no disk flush then, which
    // matters to a game that saves during play: a power cut may lose the last commits since the
    // kernel last wrote them back, never the file's consistency.
    std::string mode;
    auto noRows = [](sqlite3_stmt*) { return Check{}; };
    Check step = query(db.get(), "PRAGMA journal_mode=WAL", [&](sqlite3_stmt* st) {
        mode = columnText(st, 0);
        return Check{};
    });
    if (step.verdict == Verdict::Good) step = query(db.get(), "PRAGMA synchronous=NORMAL", noRows);
    if (step.verdict == Verdict::Good) step = query(db.get(), kTableSql, noRows);
    if (step.verdict != Verdict::Good) return fail(step.reason);
    if (mode != "wal") log::warn("settings: " + file_.string() + " stays in journal mode " + mode);

    auto prepare = [&](std::string_view sql, Statement& out) {
        sqlite3_stmt* st = nullptr;
        rc = sqlite3_prepare_v3(db.get(), sql.data(), static_cast<int>(sql.size()),
                                SQLITE_PREPARE_PERSISTENT, &st, nullptr);
        out.reset(st);
        return rc == SQLITE_OK;
    };
    Statement upsert, remove, removeAll;
    if (!prepare("INSERT INTO kv(key, value) VALUES(?1, ?2) "
                 "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                 upsert) ||
        !prepare("DELETE FROM kv WHERE key = ?1", remove) ||
        !prepare("DELETE FROM kv", removeAll)) {
        return fail(sqlite3_errmsg(db.get()));
    }
    db_ = std::move(db);
    upsert_ = std::move(upsert);
    remove_ = std::move(remove);
    removeAll_ = std::move(removeAll);
}

int SettingsStore::getInt(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

bool SettingsStore::hasKey(std::string_view key) const {
    return values_.contains(key);
}

void SettingsStore::setInt(std::string_view key, int value) {
    ++revision_;
    if (auto it = values_.find(key); it != values_.end()) {
        it->second = value;
    } else {
        values_.emplace(key, value);
    }
    if (!db_) return;
    if (bindKey(upsert_.get(), key) && sqlite3_bind_int(upsert_.get(), 2, value) == SQLITE_OK) {
        run(upsert_.get(), "save", &key);
    } else {
        logFailure("save", &key);
        sqlite3_clear_bindings(upsert_.get());
    }
}

void SettingsStore::deleteKey(std::string_view key) {
    ++revision_;
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
    // Also reaches rows that were skipped at open, which are in the file but not in memory.
    if (!db_) return;
    if (bindKey(remove_.get(), key)) {
        run(remove_.get(), "delete", &key);
    } else {
        logFailure("delete", &key);
        sqlite3_clear_bindings(remove_.get());
    }
}

void SettingsStore::deleteAll() {
    ++revision_;
    values_.clear();
    if (db_) run(removeAll_.get(), "delete all settings", nullptr);
}

bool SettingsStore::bindKey(sqlite3_stmt* statement, std::string_view key) {
    // An empty view may have no data pointer, which SQLite would bind as NULL.
    const char* bytes = key.data() ? key.data() : "";
    return sqlite3_bind_text64(statement, 1, bytes, key.size(), SQLITE_STATIC, SQLITE_UTF8) ==
           SQLITE_OK;
}

// Autocommit: a step that returns DONE has committed and synced; a failed one rolled back.
void SettingsStore::run(sqlite3_stmt* statement, std::string_view action,
                        const std::string_view* key) {
    if (sqlite3_step(statement) != SQLITE_DONE) {
        logFailure(action, key);
    } else {
        detail::settingsCommitted();
        if (writesFailing_) {
            writesFailing_ = false;
            log::info("settings: saving to " + file_.string() + " works again");
        }
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

// A full disk fails every write: the first failure is logged, the rest only once a save has
// worked in between.
void SettingsStore::logFailure(std::string_view action, const std::string_view* key) {
    if (writesFailing_) return;
    writesFailing_ = true;
    std::string what(action);
    if (key) what.append(" ").append(shown(*key));
    log::error("settings: could not " + what + " in " + file_.string() + " (" +
               sqlite3_errmsg(db_.get()) +
               "); the change holds for this session only, and further failures go unreported "
               "until a save works again");
}

std::vector<std::pair<std::string, int>> SettingsStore::entries() const {
    std::vector<std::pair<std::string, int>> out(values_.begin(), values_.end());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace tw
