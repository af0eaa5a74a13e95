#include "engine/platform/settings_store.h"

#include <sqlite3.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/platform/data_folder.h"
#include "engine/platform/log.h"
#include "engine/platform/settings_recovery.h"
#include "engine/platform/settings_sqlite.h"
#include "engine/platform/settings_sync.h"

namespace tw {

namespace fs = std::filesystem;
using settings::Check;
using settings::Verdict;

namespace {

constexpr std::string_view kTableSql =
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value INTEGER) WITHOUT ROWID";
constexpr std::string_view kNotSaved = "; progress will not be saved this session";
// Two copies started at once on a new folder make the file together: one of them may find a
// lock that the busy timeout does not wait for (SQLite answers at once where waiting could
// deadlock). Making the store is tried again for this long.
constexpr int kCreateRetryMs = 3000;
constexpr int kCreateRetryPauseMs = 10;

void pause(int milliseconds) {
    timespec wait{0, milliseconds * 1'000'000L};
    while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {
    }
}

// The journal mode is kept in the file; synchronous is per connection. In write-ahead mode
// NORMAL writes each commit to the log before the write returns, so it survives the process
// being killed at any point and the file never tears; the log is synced to the disk at each
// checkpoint (and at close), not at each commit. A commit costs no disk flush then, which
// matters to a game that saves during play: a power cut may lose the last commits since the
// kernel last wrote them back, never the file's consistency.
Check makeStore(sqlite3* db, std::string& mode) {
    Check step = settings::query(db, "PRAGMA journal_mode=WAL", [&](sqlite3_stmt* st) {
        mode = settings::columnText(st, 0);
        return Check{};
    });
    if (step.verdict == Verdict::Good) step = settings::exec(db, "PRAGMA synchronous=NORMAL");
    if (step.verdict == Verdict::Good) step = settings::exec(db, kTableSql);
    return step;
}

}  // namespace

SettingsStore::SettingsStore(fs::path file) : file_(std::move(file)) {
    const std::optional<std::string> openPath = prepareFolder();
    if (!openPath) return;
    const settings::SideFiles found(file_);
    Check check = settings::checkBeforeOpening(file_);
    if (check.verdict == Verdict::Good) {
        check = settings::headerForbidsWriting(file_) ? carryOver(*openPath, found)
                                                      : openFound(*openPath, found);
    }
    if (check.verdict == Verdict::Good) return;
    values_.clear();
    if (check.verdict == Verdict::CannotOpen) {
        log::error("settings: cannot read " + file_.string() + " (" + check.reason + ")" +
                   std::string(kNotSaved));
        return;
    }
    if (setAside("is not a readable settings store (" + check.reason + ")", found,
                 "started with empty settings")) {
        startAfresh(*openPath);
    }
}

SettingsStore::~SettingsStore() = default;

std::optional<std::string> SettingsStore::prepareFolder() {
    const fs::path parent = file_.parent_path();
    if (!parent.empty()) {
        if (std::string refused = dataFolderRefusal(parent); !refused.empty()) {
            log::error("settings: " + refused + std::string(kNotSaved));
            return std::nullopt;
        }
        if (!ensureFolder(parent)) {
            log::error("settings: cannot create the folder " + parent.string() + " for " +
                       file_.string() + std::string(kNotSaved));
            return std::nullopt;
        }
    }
    // SQLite is given the folder with its links resolved (it refuses a name with any link in
    // it), so that only a link in the folder itself stands in the way; an absolute name also
    // keeps it from reading a relative "file:..." as a URI.
    std::error_code ec;
    const fs::path folder = fs::canonical(parent.empty() ? fs::path(".") : parent, ec);
    if (!ec) return (folder / file_.filename()).string();
    std::string absolute = fs::absolute(file_, ec).string();
    return ec ? file_.string() : absolute;
}

Check SettingsStore::openFound(const std::string& openPath, const settings::SideFiles& found) {
    // The connection that writes reads first, so SQLite can recover what a killed writer left.
    settings::Db db;
    Check check = openToWrite(openPath, db);
    if (check.verdict == Verdict::Good) {
        // Until the file proves a store, closing must not fold a log into it.
        sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        check = settings::readStore(db.get(), file_, [this](std::string key, int value) {
            values_.emplace(std::move(key), value);
        });
    }
    if (check.verdict == Verdict::Good) {
        sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        useForWriting(std::move(db));
        return {};
    }
    db.reset();
    values_.clear();
    if (check.verdict != Verdict::CannotOpen) return check;

    // A file or folder this account may only read: the store runs on what the file holds.
    Check readOnly = readOnlyLook(openPath, found);
    if (readOnly.verdict != Verdict::Good) {
        return readOnly.verdict == Verdict::CannotOpen ? check : readOnly;
    }
    notWriting(check.reason);
    return {};
}

Check SettingsStore::carryOver(const std::string& openPath, const settings::SideFiles& found) {
    // SQLite would open the file read-only for good, leaving the game unable to save: what it
    // holds is read, and carried over into a new file once it is moved aside.
    Check check = readOnlyLook(openPath, found);
    if (check.verdict != Verdict::Good) return check;
    if (!setAside("has a header that forbids writing", found,
                  "carried its " + std::to_string(values_.size()) + " values over")) {
        return {};
    }
    startAfresh(openPath);
    if (!db_) return {};
    const std::vector<std::pair<std::string, int>> carried(values_.begin(), values_.end());
    for (const auto& [key, value] : carried)
        setInt(key, value);
    return {};
}

Check SettingsStore::readOnlyLook(const std::string& openPath, const settings::SideFiles& found) {
    Check check = settings::readReadOnly(file_, openPath, [this](std::string key, int value) {
        values_.emplace(std::move(key), value);
    });
    if (check.verdict != Verdict::Good) values_.clear();
    // A read-only connection to a read-only file leaves an empty log and its index behind,
    // which only a connection that may write would have removed.
    found.removeEmptyNewLog();
    return check;
}

bool SettingsStore::setAside(const std::string& finding, const settings::SideFiles& found,
                             const std::string& then) {
    found.removeNew();
    const settings::MoveResult move = settings::moveAside(file_);
    const std::string what = "settings: " + file_.string() + " " + finding;
    if (!move.error.empty()) {
        log::error(what + " and could not be moved aside (" + move.error + ")" +
                   (move.moved.empty() ? "" : "; moved so far: " + settings::joined(move.moved)) +
                   std::string(kNotSaved));
        return false;
    }
    log::error(what + "; moved it to " + settings::joined(move.moved) + " and " + then);
    return true;
}

void SettingsStore::startAfresh(const std::string& openPath) {
    settings::Db db;
    const Check check = openToWrite(openPath, db);
    if (check.verdict != Verdict::Good) {
        notWriting(check.reason);
        return;
    }
    useForWriting(std::move(db));
}

Check SettingsStore::openToWrite(const std::string& openPath,
                                 std::unique_ptr<sqlite3, detail::CloseSqlite>& db) {
    Check check = settings::open(openPath, settings::Access::ReadWrite, db);
    // SQLite quietly opens a file it may not write read-only; every write would then fail.
    if (check.verdict == Verdict::Good && sqlite3_db_readonly(db.get(), "main") == 1) {
        db.reset();
        return settings::cannotOpen("the file is read-only");
    }
    return check;
}

void SettingsStore::notWriting(const std::string& reason) {
    log::error("settings: cannot open " + file_.string() + " for writing (" + reason + ")" +
               std::string(kNotSaved) + " (" + std::to_string(values_.size()) +
               " values loaded; changes are kept in memory)");
}

void SettingsStore::useForWriting(std::unique_ptr<sqlite3, detail::CloseSqlite> db) {
    std::string mode;
    Check made = makeStore(db.get(), mode);
    const auto giveUp =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kCreateRetryMs);
    while (made.verdict != Verdict::Good && settings::isBusy(made.code) &&
           std::chrono::steady_clock::now() < giveUp) {
        pause(kCreateRetryPauseMs);
        made = makeStore(db.get(), mode);
    }
    if (made.verdict != Verdict::Good) return notWriting(made.reason);
    if (mode != "wal") log::warn("settings: " + file_.string() + " stays in journal mode " + mode);

    auto prepare = [&](std::string_view sql, Statement& out) {
        sqlite3_stmt* st = nullptr;
        const int rc = sqlite3_prepare_v3(db.get(), sql.data(), static_cast<int>(sql.size()),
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
        return notWriting(sqlite3_errmsg(db.get()));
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
        detail::settingsCommitted();  // the browser build copies it to its storage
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
    if (key) what.append(" ").append(settings::quotedKey(*key));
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
