// What the settings store makes of the file it finds: whether it is a store, reading its values,
// and moving a file that is not one aside so that a new store can start in its place. Every
// look at the file's own bytes and every rename of it happens here.
// Used by settings_store.cpp only.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/settings_sqlite.h"

namespace tw::settings {

// The files SQLite keeps beside a database; they belong to it and go where it goes.
constexpr std::array<std::string_view, 3> kSideSuffixes{"-wal", "-shm", "-journal"};

// `file` with `suffix` appended to its name.
std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix);

// True when something (a file, a folder, a link) has that name.
bool present(const std::filesystem::path& file);

// The size of what has that name (a link's own, not its target's); 0 when nothing has it.
std::uintmax_t ownSize(const std::filesystem::path& file);

// The side files that were beside a store before it was looked at. A look at a file that then
// proves unreadable, or may only be read, leaves side files that only the look made; those go.
class SideFiles {
public:
    explicit SideFiles(const std::filesystem::path& file);
    // Removes each side file that was not there before.
    void removeNew() const;
    // Removes an empty -wal and its -shm when neither was there before.
    void removeEmptyNewLog() const;

private:
    std::filesystem::path file_;
    std::array<bool, kSideSuffixes.size()> there_{};
};

// Keeps one usable row.
using Keep = std::function<void(std::string key, int value)>;

// Looks at `file` before SQLite opens it, without changing anything. Good for a file with
// SQLite's header, and for no file or a 0-byte one (a new store), each without a write-ahead
// log that SQLite would replay into a new database. CannotOpen for a link (the game never reads
// or writes through one) and for what is not a regular file. Unreadable for anything else.
Check checkBeforeOpening(const std::filesystem::path& file);

// True when the header's write version (byte 18) is one SQLite does not write, which makes it
// open the file read-only however writable the file is.
bool headerForbidsWriting(const std::filesystem::path& file);

// Reads the store at `file` through `db`, an open connection to it, and calls keep(key, value)
// for each usable row. Runs in one read transaction: its first read lets SQLite recover what a
// killed writer left (a hot rollback journal is replayed, a write-ahead log is read), and the
// file's size, integrity and shape are checked after that, while no other connection can change
// it. Rows whose key is not text or whose value is not an int are skipped with a warning.
Check readStore(sqlite3* db, const std::filesystem::path& file, const Keep& keep);

// Reads the store at `file` (its absolute path `openPath`) on a read-only connection, for a file
// or folder the store cannot write. A store in write-ahead mode with no log to replay is read as
// immutable when a read-only folder will not let SQLite make its index file.
Check readReadOnly(const std::filesystem::path& file, const std::string& openPath,
                   const Keep& keep);

struct MoveResult {
    std::vector<std::filesystem::path> moved;  // new names, the database first
    std::string error;                         // empty on success
};

// Renames `file` and its side files to "<file>.corrupt-<n>[-wal|-shm|-journal]" with the first n
// that replaces nothing (no file of that name, nor any of its side files). Links are renamed as
// links. No connection to `file` may be open.
MoveResult moveAside(const std::filesystem::path& file);

// The paths, comma-separated, for a log line.
std::string joined(const std::vector<std::filesystem::path>& paths);

}  // namespace tw::settings
