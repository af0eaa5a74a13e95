#include "engine/platform/settings_recovery.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <utility>

#include "engine/platform/log.h"

namespace tw::settings {

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[] = "SQLite format 3";  // 16 bytes with its terminator

// The first 100 bytes of `file` (never through a link) and its size.
struct Head {
    unsigned char bytes[100] = {};
    ssize_t got = 0;
    std::uint64_t size = 0;
    std::string error;  // empty when read
};

Head readHead(const fs::path& file) {
    Head head;
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        head.error = std::strerror(errno);
        return head;
    }
    // The size is taken before the bytes: another copy of the game may be writing the file's
    // first page this moment, and a file that had no bytes when read but some when measured
    // looked like a file that is not a database (it was moved aside, and the other copy lost
    // its session's writes). Measured first, a size above 0 means the bytes are there.
    struct stat info {};
    const bool sized = fstat(fd, &info) == 0;
    int error = sized ? 0 : errno;
    if (sized) {
        head.got = pread(fd, head.bytes, sizeof head.bytes, 0);
        if (head.got < 0) error = errno;
    }
    close(fd);
    if (head.got < 0 || !sized) {
        head.error = std::strerror(error);
        return head;
    }
    head.size = static_cast<std::uint64_t>(info.st_size);
    return head;
}

bool hasMagic(const Head& head) {
    return head.got >= static_cast<ssize_t>(sizeof kMagic) &&
           std::memcmp(head.bytes, kMagic, sizeof kMagic) == 0;
}

std::uint32_t bigEndian(const unsigned char* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | bytes[i];
    return value;
}

// A size that fits the header. SQLite reads pages missing from the end of a file cut short as
// zeros and its integrity check passes, so a cut is caught here: with no write-ahead log to
// finish the file, it must be exactly its page count times its page size; with one (a
// checkpoint may have stopped half-way), at least a whole number of pages. Runs inside a read
// transaction, so no other connection writes to the file meanwhile; the log is looked at
// first, since a checkpoint that ran before the transaction began may have just removed it.
Check checkSize(const fs::path& file) {
    const bool logged = ownSize(withSuffix(file, "-wal")) > 0;
    const Head head = readHead(file);
    if (!head.error.empty()) return cannotOpen(head.error);
    if (head.size == 0) return {};  // an empty database: a new store
    if (!hasMagic(head)) return unreadable("not an SQLite database");
    if (head.got != static_cast<ssize_t>(sizeof head.bytes)) {
        return unreadable("its header is cut short");
    }

    // Offsets from SQLite's file format: page size at 16 (1 meaning 65536), change counter at
    // 24, page count at 28, valid when the counter matches the one at 92.
    std::uint64_t pageSize = bigEndian(head.bytes + 16, 2);
    if (pageSize == 1) pageSize = 65536;
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0) {
        return unreadable("its page size " + std::to_string(pageSize) + " is not one SQLite uses");
    }
    const std::string sizeText = "the file is " + std::to_string(head.size) + " bytes";
    const std::string notWhole =
        sizeText + ", not a whole number of " + std::to_string(pageSize) + "-byte pages";
    if (logged) return head.size % pageSize != 0 ? unreadable(notWhole) : Check{};
    const std::uint32_t pageCount = bigEndian(head.bytes + 28, 4);
    const bool countValid = pageCount != 0 && std::memcmp(head.bytes + 24, head.bytes + 92, 4) == 0;
    if (countValid && head.size != pageCount * pageSize) {
        return unreadable(sizeText + " but its header gives " + std::to_string(pageCount) +
                          " pages of " + std::to_string(pageSize) + " bytes");
    }
    if (!countValid && head.size % pageSize != 0) return unreadable(notWhole);
    return {};
}

// What a settings store may hold besides its table: SQLite's index for the key of a table
// made without WITHOUT ROWID (an earlier or hand-made store), or any other index on the table.
Check checkSchemaRow(const std::string& type, const std::string& name, const std::string& table,
                     bool& hasTable) {
    if (type == "table" && name == "kv") {
        hasTable = true;
        return {};
    }
    if (type == "index" && table == "kv") return {};
    return unreadable("it holds " + type + " " + name + ", which a settings store has not");
}

// Ends the read transaction of readStore; a failed check leaves it to be rolled back.
Check finish(sqlite3* db, Check check) {
    if (check.verdict == Verdict::Good) return exec(db, "COMMIT");
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return check;
}

Check readRows(sqlite3* db, const fs::path& file, const Keep& keep) {
    bool hasTable = false;
    // The first read: SQLite recovers the file here, then holds it still for the checks below.
    Check check =
        query(db, "SELECT type, name, tbl_name FROM sqlite_schema", [&](sqlite3_stmt* st) {
            return checkSchemaRow(columnText(st, 0), columnText(st, 1), columnText(st, 2),
                                  hasTable);
        });
    if (check.verdict != Verdict::Good) return check;
    if (check = checkSize(file); check.verdict != Verdict::Good) return check;
    check = query(db, "PRAGMA integrity_check", [](sqlite3_stmt* st) {
        std::string result = columnText(st, 0);
        return result == "ok" ? Check{} : unreadable("integrity check: " + result);
    });
    if (check.verdict != Verdict::Good || !hasTable) return check;

    // The columns decide the shape: key TEXT as the primary key, then value INTEGER.
    std::string columns;
    check = query(db, "SELECT name, type, pk FROM pragma_table_info('kv') ORDER BY cid",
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

    return query(db, "SELECT key, value FROM kv", [&](sqlite3_stmt* st) {
        // Types first: reading a column as text converts it in place.
        const int keyType = sqlite3_column_type(st, 0);
        const int valueType = sqlite3_column_type(st, 1);
        std::string key = columnText(st, 0);
        sqlite3_int64 value = sqlite3_column_int64(st, 1);
        if (keyType != SQLITE_TEXT) {
            log::warn("settings: skipping a key that is not text in " + file.string());
        } else if (valueType != SQLITE_INTEGER || value < INT_MIN || value > INT_MAX) {
            log::warn("settings: skipping " + quotedKey(key) + " in " + file.string() +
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

}  // namespace

fs::path withSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

std::uintmax_t ownSize(const fs::path& file) {
    struct stat info {};
    return lstat(file.c_str(), &info) == 0 ? static_cast<std::uintmax_t>(info.st_size) : 0;
}

bool present(const fs::path& file) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(file, ec));
}

SideFiles::SideFiles(const fs::path& file) : file_(file) {
    for (std::size_t i = 0; i < there_.size(); ++i)
        there_[i] = present(withSuffix(file_, kSideSuffixes[i]));
}

void SideFiles::removeNew() const {
    std::error_code ec;
    for (std::size_t i = 0; i < there_.size(); ++i) {
        if (!there_[i]) fs::remove(withSuffix(file_, kSideSuffixes[i]), ec);
    }
}

void SideFiles::removeEmptyNewLog() const {
    static_assert(kSideSuffixes[0] == "-wal" && kSideSuffixes[1] == "-shm");
    const fs::path log = withSuffix(file_, "-wal");
    if (there_[0] || there_[1] || !present(log) || ownSize(log) != 0) return;
    std::error_code ec;
    fs::remove(log, ec);
    fs::remove(withSuffix(file_, "-shm"), ec);
}

Check checkBeforeOpening(const fs::path& file) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(file, ec);
    if (status.type() == fs::file_type::not_found) {
        // A log without its database would be replayed into the new one: set it aside instead.
        if (ownSize(withSuffix(file, "-wal")) > 0) {
            return unreadable("a write-ahead log is there without its database");
        }
        return {};
    }
    if (ec) return cannotOpen(ec.message());
    if (status.type() == fs::file_type::symlink) {
        return cannotOpen("it is a link, and the game never saves through one");
    }
    if (status.type() != fs::file_type::regular) return cannotOpen("not a regular file");
    for (std::string_view suffix : kSideSuffixes) {
        if (fs::is_symlink(fs::symlink_status(withSuffix(file, suffix), ec))) {
            return cannotOpen("its " + std::string(suffix) +
                              " file is a link, and the game never saves through one");
        }
    }
    const Head head = readHead(file);
    if (!head.error.empty()) return cannotOpen(head.error);
    if (head.size == 0) {
        // SQLite would delete the log of a 0-byte database on opening it.
        if (ownSize(withSuffix(file, "-wal")) > 0) {
            return unreadable("the file is empty but has a write-ahead log");
        }
        return {};
    }
    // Checked before SQLite sees the file: with a -wal beside it, SQLite would reset the -shm
    // before noticing that the database itself is not one, and it would replay a rollback
    // journal into it.
    if (!hasMagic(head)) return unreadable("not an SQLite database");
    return {};
}

bool headerForbidsWriting(const fs::path& file) {
    const Head head = readHead(file);
    return head.error.empty() && head.got >= 20 && hasMagic(head) && head.bytes[18] > 2;
}

Check readStore(sqlite3* db, const fs::path& file, const Keep& keep) {
    Check begun = exec(db, "BEGIN");
    if (begun.verdict != Verdict::Good) return begun;
    return finish(db, readRows(db, file, keep));
}

Check readReadOnly(const fs::path& file, const std::string& openPath, const Keep& keep) {
    // A read-only connection to a store in write-ahead mode still needs its -shm file, which a
    // folder it cannot write to (a disk remounted read-only, a locked-down account) will not
    // let it make. With no log to replay, the file alone holds everything: then it is read as
    // immutable, which needs no side file at all.
    auto attempt = [&](Access access) {
        Db db;
        Check check = open(openPath, access, db);
        if (check.verdict != Verdict::Good) return check;
        // Never folds a log into a file that turns out damaged.
        sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        return readStore(db.get(), file, keep);
    };
    Check check = attempt(Access::ReadOnly);
    if (check.verdict == Verdict::CannotOpen && ownSize(withSuffix(file, "-wal")) == 0 &&
        !present(withSuffix(file, "-journal"))) {
        check = attempt(Access::Immutable);
    }
    return check;
}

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

}  // namespace tw::settings
