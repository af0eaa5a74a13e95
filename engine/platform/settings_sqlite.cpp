#include "engine/platform/settings_sqlite.h"

#include <cstring>

namespace tw {

void detail::CloseSqlite::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

void detail::FinalizeSqlite::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

namespace settings {

namespace {

// Codes that blame the file's contents rather than the disk, the permissions or a lock. A plain
// SQLITE_ERROR while reading a file whose header is SQLite's comes from what the file holds (an
// unsupported schema format, a schema naming an unknown collation): our own statements are
// fixed. A rollback journal that cannot be replayed (a read-only file or folder) blames
// nothing: the store may be good, and is left as it is.
bool blamesContents(int code) {
    if (code == SQLITE_READONLY_ROLLBACK) return false;
    if (code == SQLITE_IOERR_SHORT_READ) return true;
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

}  // namespace

Check failed(sqlite3* db, int code) {
    std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    if (code == SQLITE_CANTOPEN_SYMLINK)
        reason = "it is a link, and the game never saves through one";
    if (code == SQLITE_READONLY_ROLLBACK) {
        reason =
            "a rollback journal beside it needs replaying, which a read-only file or folder "
            "does not allow";
    }
    return {blamesContents(code) ? Verdict::Unreadable : Verdict::CannotOpen, std::move(reason),
            code};
}

Check open(const std::string& path, Access access, Db& db) {
    int flags = SQLITE_OPEN_NOFOLLOW;
    std::string name = path;
    switch (access) {
        case Access::ReadWrite:
            flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
            break;
        case Access::ReadOnly:
            flags |= SQLITE_OPEN_READONLY;
            break;
        case Access::Immutable:
            flags |= SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
            name = fileUri(path) + "?immutable=1";
            break;
    }
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    db.reset(raw);
    if (rc != SQLITE_OK) return failed(db.get(), rc);
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    return {};
}

Check exec(sqlite3* db, std::string_view sql) {
    return query(db, sql, [](sqlite3_stmt*) { return Check{}; });
}

std::string columnText(sqlite3_stmt* st, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(st, column)))
                : std::string();
}

std::string quotedKey(std::string_view key) {
    constexpr std::size_t kMax = 64;
    std::string text = "\"";
    text.append(key.substr(0, kMax)).append(key.size() > kMax ? "...\"" : "\"");
    return text;
}

bool isBusy(int code) {
    return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
}

}  // namespace settings
}  // namespace tw
