// Integer settings under string keys, kept in an SQLite file (the player's saved progress).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace tw {

namespace settings {
struct Check;
class SideFiles;
}  // namespace settings

namespace detail {
struct CloseSqlite {
    void operator()(sqlite3* db) const;
};
struct FinalizeSqlite {
    void operator()(sqlite3_stmt* statement) const;
};
}  // namespace detail

// All values are read into memory when the store opens, so reads never touch the disk; each
// write is committed to the file before it returns: it survives the process being killed right
// after. Commits are not flushed to the disk one by one (see makeStore in the .cpp): a power cut
// can lose the last of them, never the store.
//
// Opening lets SQLite recover what a killed writer left (a hot rollback journal, a write-ahead
// log) before the file is judged. A file that is then not a readable store (not SQLite, damaged,
// cut short or grown so that its size is not its page count times its page size, or an SQLite
// database of another shape) is renamed to "<file>.corrupt-<n>" together with its -wal, -shm and
// -journal side files, never replacing an existing file, and the store starts empty. A 0-byte
// file is what SQLite calls an empty database, so it opens as a new store. The table may have
// been made with or without WITHOUT ROWID. Rows whose value is not an int, or whose key is not
// text, are skipped with a warning and left in the file. When the file cannot be opened or moved
// aside, the store keeps values in memory only, after logging why.
//
// The store never reads or writes through a link: a settings file that is a link, or a folder
// that is a link to a folder of another owner, leaves the store in memory, said in one line.
//
// A store that can be read but not written (a read-only file, or a folder that a disk remounted
// read-only or a locked-down account will not let it write to) loads every value, keeps changes
// in memory, logs once that progress will not be saved and reports itself as not persistent.
//
// Another process may use the same file (a second copy of the game): every connection waits for
// its locks, and two copies making a new store at once both end up saving to it.
//
// The file's own bytes are looked at and moved only in settings_recovery.cpp, and connections
// are opened only in settings_sqlite.cpp.
//
// Not thread-safe, not copyable or movable; one store per file per process, never carried across
// fork().
class SettingsStore {
public:
    // Opens or creates the store at `file`, creating missing parent folders. Never throws for
    // disk problems; they are logged and the store runs from memory.
    explicit SettingsStore(std::filesystem::path file);
    // Finalizes the statements and closes the file (folding the write-ahead log into it).
    ~SettingsStore();

    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The value under `key`, or 0 if there is none. No disk access, no allocation.
    int getInt(std::string_view key) const;

    // True if `key` has a value.
    bool hasKey(std::string_view key) const;

    // Sets `key` (any bytes, stored as given) to `value` and commits it to the file before
    // returning; if the file write fails the error is logged and the value is kept in memory.
    // While writes keep failing (a full disk) only the first failure is logged; what the file
    // held before stays as it was.
    void setInt(std::string_view key, int value);

    // Removes `key`, in memory and in the file; absent keys are fine.
    void deleteKey(std::string_view key);

    // Removes every key, in memory and in the file.
    void deleteAll();

    // Every key with its value, sorted by key (for comparing two stores or copying one).
    std::vector<std::pair<std::string, int>> entries() const;

    // The path given at construction; lives as long as the store.
    const std::filesystem::path& file() const { return file_; }

    // True while writes go to the file; false when the store could not open it for writing.
    bool isPersistent() const { return db_ != nullptr; }

    // Goes up with every setInt, deleteKey and deleteAll call, so a reader that watches the
    // values once a frame can tell with one comparison that none of them changed.
    std::uint64_t revision() const { return revision_; }

private:
    // Lets a std::string_view find a std::string key without building one.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept {
            return std::hash<std::string_view>{}(key);
        }
    };
    using Statement = std::unique_ptr<sqlite3_stmt, detail::FinalizeSqlite>;

    // The steps of opening (settings_store.cpp). A Check that is Good means the store is set:
    // saving to the file, or running on what it read from it.
    std::optional<std::string> prepareFolder();  // the path to give SQLite; none: refused
    settings::Check openFound(const std::string& openPath, const settings::SideFiles& found);
    settings::Check carryOver(const std::string& openPath, const settings::SideFiles& found);
    settings::Check readOnlyLook(const std::string& openPath, const settings::SideFiles& found);
    // Moves the file aside, saying "<file> <finding>; moved it to ... and <then>"; false (said
    // too) when it could not be moved.
    bool setAside(const std::string& finding, const settings::SideFiles& found,
                  const std::string& then);
    void startAfresh(const std::string& openPath);
    static settings::Check openToWrite(const std::string& openPath,
                                       std::unique_ptr<sqlite3, detail::CloseSqlite>& db);
    // Makes `db` (open, read and judged) the store's file: write-ahead mode and the table, tried
    // again while another connection holds a lock; then the statements.
    void useForWriting(std::unique_ptr<sqlite3, detail::CloseSqlite> db);
    // Logs, once, that the store runs from memory because the file cannot be written.
    void notWriting(const std::string& reason);
    static bool bindKey(sqlite3_stmt* statement, std::string_view key);
    void run(sqlite3_stmt* statement, std::string_view action, const std::string_view* key);
    void logFailure(std::string_view action, const std::string_view* key);

    std::filesystem::path file_;
    std::unordered_map<std::string, int, KeyHash, std::equal_to<>> values_;
    std::uint64_t revision_ = 0;
    bool writesFailing_ = false;  // the last write failed, and was logged
    // Declared before the statements so that they are finalized first.
    std::unique_ptr<sqlite3, detail::CloseSqlite> db_;
    Statement upsert_;
    Statement remove_;
    Statement removeAll_;
};

}  // namespace tw
