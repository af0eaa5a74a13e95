/*
 * Checks SettingsStore, which keeps string keys with int values in a SQLite file, by driving its
 * public calls and then looking at the file from outside. A test prepares a folder or file, lets a
 * store open it, and compares what the store answers with what a separate SQLite connection, a
 * byte read or a folder listing finds, often along with what was printed to standard error. Many
 * stores sit in a block of their own, because the destructor must close the connection before the
 * file is inspected, edited or reopened. Tests that need a crash, a size limit, a rival lock or
 * lost privileges fork a child, which ends by signal or _exit and so never runs the parent's test
 * teardown.
 */
#include "engine/platform/settings_store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/engine/platform/allocation_counter.h"
#include "tests/support/temp_folder.h"

namespace tw {
namespace {

namespace fs = std::filesystem;
using test::readBytes;
using test::writeBytes;
using ::testing::internal::CaptureStderr;
using ::testing::internal::GetCapturedStderr;

// The file as a developer with the sqlite3 shell sees it, bypassing the store.
class RawDb {
public:
    // SQLITE_OPEN_CREATE lets a test build a database from nothing. The check is EXPECT because
    // ASSERT expands to a return statement that a constructor may not contain, so a failed open is
    // reported and the test goes on.
    explicit RawDb(const fs::path& file) {
        EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                  nullptr),
                  SQLITE_OK);
    }
    // SQLite normally hands out a handle even when opening fails, and that handle still has to be
    // closed. Closing null does nothing. When this is the last connection to a write-ahead-log
    // database, closing it also folds the log into the main file.
    ~RawDb() { sqlite3_close(db_); }
    // The object owns the connection; a copy would close the same handle twice.
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // sqlite3_exec runs each statement of a semicolon-separated string, so a caller can create a
    // table and fill it in one call. It stops at the first statement that fails.
    void exec(const std::string& sql) {
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
            << (error ? error : "") << " in " << sql;
        // The message is allocated by SQLite and must go back through its own allocator. It stays
        // null on success, which sqlite3_free accepts.
        sqlite3_free(error);
    }

    // Every row of a query, each column as text.
    std::vector<std::vector<std::string>> rows(const std::string& sql) {
        std::vector<std::vector<std::string>> result;
        sqlite3_stmt* st = nullptr;
        // If the statement does not compile, st stays null. Stepping a null statement returns an
        // error code instead of a row, and finalizing it does nothing, so the caller gets an empty
        // result next to the reported failure.
        EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db_);
        while (sqlite3_step(st) == SQLITE_ROW) {
            auto& row = result.emplace_back();
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                // The text must be fetched before its length is asked for: this call converts the
                // value, so an integer 5 becomes "5", and sqlite3_column_bytes then measures the
                // converted form.
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
                // Passing the length keeps zero bytes inside a value. SQL NULL comes back as a
                // null pointer and is shown as the word NULL, so a NULL key cannot pass for an
                // empty one.
                row.emplace_back(text ? std::string(text, sqlite3_column_bytes(st, i)) : "NULL");
            }
        }
        sqlite3_finalize(st);
        return result;
    }

private:
    sqlite3* db_ = nullptr;
};

// key -> value as text, straight from the file.
std::map<std::string, std::string> storedRows(const fs::path& file) {
    std::map<std::string, std::string> result;
    // rows() returns its vector by value, so the temporary connection may close before the loop
    // runs without harming the rows.
    for (auto& row : RawDb(file).rows("SELECT key, value FROM kv"))
        result[row[0]] = row[1];
    return result;
}

std::string integrityCheck(const fs::path& file) {
    auto rows = RawDb(file).rows("PRAGMA integrity_check");
    // A healthy database yields the single row "ok". Otherwise the first problem found is
    // returned, which makes a failed comparison show the cause.
    return rows.empty() ? "no result" : rows[0][0];
}

// Lists one level only. Side files such as "-wal" and "-shm" and copies moved aside show up too,
// so comparing the whole set catches leftovers as well as missing files. A set makes the
// directory's order irrelevant.
std::set<std::string> folderNames(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// Repeatable filler: the bytes begin 11, 48, 85, 122 and the pattern starts over after 251 bytes.
// The first byte already differs from the "S" that opens SQLite's header text, so SQLite does not
// take the result for a database.
std::string garbage(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 37 + 11) % 251);
    return bytes;
}

// Reads one int from a pipe; false at end of file.
bool readInt(int fd, int& value) {
    char* out = reinterpret_cast<char*>(&value);
    std::size_t got = 0;
    // A read may deliver fewer bytes than asked for, so the loop collects until the int is
    // complete.
    while (got < sizeof value) {
        ssize_t n = read(fd, out + got, sizeof value - got);
        // A signal that interrupts the read is no end of file, so the read is tried again. Other
        // errors, and an end in the middle of an int, give false.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

class SettingsStoreTest : public ::testing::Test {
protected:
    // Must stay above file_, whose initializer uses it: members are initialized in the order they
    // are declared. Google Test builds a new fixture for each test, so tests do not share these
    // two.
    test::TempFolder temp_;
    fs::path file_ = temp_.path() / "settings.db";
};

TEST_F(SettingsStoreTest, FreshStoreStartsEmptyAndQuietly) {
    // A 0-byte file is an empty SQLite database, so it is a new store rather than a damaged one.
    struct Case {
        const char* name;
        fs::path relative;
        bool zeroByteFile;
    };
    const Case cases[] = {
        {"no file", "settings.db", false},
        {"0-byte file", "settings.db", true},
        {"missing folders", "saves/player/settings.db", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case keeps the file left by one from being found by the next.
        test::TempFolder folder;
        // In the last case neither saves nor saves/player exists, so the store has to create both
        // before SQLite can open the file.
        const fs::path file = folder.path() / c.relative;
        if (c.zeroByteFile) writeBytes(file, "");
        {
            // Capturing starts before the constructor because opening is the step that would print
            // a complaint.
            CaptureStderr();
            SettingsStore store(file);
            EXPECT_EQ(GetCapturedStderr(), "");
            EXPECT_TRUE(store.isPersistent());
            EXPECT_EQ(store.file(), file);
            // A missing key reads as 0, the same as a stored 0; hasKey is what tells the two
            // apart.
            EXPECT_EQ(store.getInt("currentLevel"), 0);
            EXPECT_FALSE(store.hasKey("currentLevel"));
            store.setInt("currentLevel", 3);
        }
        // This temporary store closes at the end of the statement. The folder listing that follows
        // depends on it, since the last connection to close removes the "-wal" and "-shm" files.
        EXPECT_EQ(SettingsStore(file).getInt("currentLevel"), 3);
        EXPECT_EQ(folderNames(file.parent_path()), std::set<std::string>{"settings.db"});
        // Write-ahead-log mode is recorded in the database file, so a new connection that sets
        // nothing still reports it.
        EXPECT_EQ(RawDb(file).rows("PRAGMA journal_mode")[0][0], "wal");
    }
}

TEST_F(SettingsStoreTest, EachWriteIsInTheFileWhenItReturns) {
    {
        SettingsStore store(file_);
        store.setInt("currentLevel", 2);
        EXPECT_EQ(store.getInt("currentLevel"), 2);
        // Another connection sees the commit while the store is still open.
        EXPECT_EQ(storedRows(file_), (std::map<std::string, std::string>{{"currentLevel", "2"}}));
        // Writing an existing key must replace its row: the file goes from currentLevel 2 to
        // currentLevel 5 and gains only the row for weapon.
        store.setInt("currentLevel", 5);
        store.setInt("weapon", 1);
        EXPECT_EQ(store.getInt("currentLevel"), 5);
        EXPECT_EQ(storedRows(file_),
                  (std::map<std::string, std::string>{{"currentLevel", "5"}, {"weapon", "1"}}));
    }
    // Opened after the first store is gone, so these values can only have come from the file, not
    // from the first store's memory.
    SettingsStore reopened(file_);
    EXPECT_EQ(reopened.getInt("currentLevel"), 5);
    EXPECT_EQ(reopened.getInt("weapon"), 1);
}

TEST_F(SettingsStoreTest, KeysAndValuesRoundTripAsGiven) {
    // The keys are picked to break careless handling: quotes and SQL text would break a statement
    // built by pasting, "level" and "Level" must stay two keys, and the empty key and the
    // 5000-byte key are the extremes of length. The values include both limits of int.
    const std::pair<std::string, int> cases[] = {
        {"currentLevel", 7},         {"it's \"quoted\"", -1},
        {"  spaced  out  ", 0},      {"'; DROP TABLE kv; --", 13},
        {"Größe 日本語 🚤", 99},      {"", INT_MAX},
        {"level", INT_MIN},          {"Level", 1},
        {"tab\tand\nnewline", 5},    {"100% %s %n \\ ?1", 6},
        {std::string(5000, 'k'), 8},
    };
    {
        SettingsStore store(file_);
        for (const auto& [key, value] : cases)
            store.setInt(key, value);
        // Reading back starts only after the last write, so a key that overwrote another one would
        // be noticed.
        for (const auto& [key, value] : cases)
            EXPECT_EQ(store.getInt(key), value) << key;
    }
    SettingsStore store(file_);
    std::map<std::string, std::string> expectedRows;
    for (const auto& [key, value] : cases) {
        EXPECT_TRUE(store.hasKey(key)) << key;
        EXPECT_EQ(store.getInt(key), value) << key;
        expectedRows[key] = std::to_string(value);
    }
    // Comparing the whole map also finds extra, merged or altered rows, which lookups of known
    // keys would miss.
    EXPECT_EQ(storedRows(file_), expectedRows);

    // A default view has no data pointer; it is still the empty key, not a NULL.
    EXPECT_EQ(store.getInt(std::string_view{}), INT_MAX);
    store.setInt(std::string_view{}, 4);
    EXPECT_EQ(store.getInt(""), 4);
    // The write must land on the existing row of the empty key. Had it been stored as NULL,
    // storedRows would list it under "NULL" and this row would still hold INT_MAX.
    EXPECT_EQ(storedRows(file_)[""], "4");
}

TEST_F(SettingsStoreTest, ReadsDoNotAllocate) {
    // Keys longer than any short-string buffer, so building a std::string would allocate.
    const std::string present = "currentLevel/" + std::string(100, 'p');
    const std::string absent = "missing/" + std::string(100, 'a');
    SettingsStore store(file_);
    store.setInt(present, 3);
    // The strings, their views and the first write are made before the count is taken, so that
    // only the lookups fall inside the measured stretch.
    const std::string_view presentKey = present, absentKey = absent;
    const long before = test::allocationCount();
    // Summing the results keeps the compiler from dropping the reads. Each round adds 3 for the
    // stored value, 1 for hasKey and 0 twice for the absent key, so 100 rounds give 400.
    int sum = 0;
    for (int i = 0; i < 100; ++i) {
        sum += store.getInt(presentKey) + store.getInt(absentKey);
        sum += store.hasKey(presentKey) + store.hasKey(absentKey);
    }
    EXPECT_EQ(test::allocationCount() - before, 0);
    EXPECT_EQ(sum, 400);
}

TEST_F(SettingsStoreTest, DeletesPersist) {
    {
        SettingsStore store(file_);
        store.setInt("a", 1);
        store.setInt("b", 2);
        store.setInt("c", 3);
        store.deleteKey("b");
        // Deleting a key that does not exist must be harmless; the row count checked below would
        // show a side effect.
        store.deleteKey("never set");
        EXPECT_FALSE(store.hasKey("b"));
        EXPECT_EQ(store.getInt("b"), 0);
        EXPECT_EQ(storedRows(file_), (std::map<std::string, std::string>{{"a", "1"}, {"c", "3"}}));
    }
    {
        SettingsStore store(file_);
        EXPECT_EQ(store.getInt("a"), 1);
        // The deletion has to hold after a reopen, which proves that the row left the file and not
        // just the store's memory.
        EXPECT_FALSE(store.hasKey("b"));
        EXPECT_EQ(store.getInt("c"), 3);
        store.deleteAll();
        EXPECT_FALSE(store.hasKey("a"));
        EXPECT_TRUE(storedRows(file_).empty());
    }
    {
        SettingsStore store(file_);
        EXPECT_FALSE(store.hasKey("a"));
        EXPECT_FALSE(store.hasKey("c"));
        // After deleteAll and a reopen the table must still accept writes, not merely look empty.
        store.setInt("a", 4);
    }
    EXPECT_EQ(SettingsStore(file_).getInt("a"), 4);
}

TEST_F(SettingsStoreTest, TheRevisionMovesWithEveryChangeAndOnlyThen) {
    SettingsStore store(file_);
    std::uint64_t seen = store.revision();
    // Compares and then moves the reference point, so each call answers for the time since the
    // previous call. Leaving out a check would push its changes into the next one.
    const auto changed = [&] {
        const bool moved = store.revision() != seen;
        seen = store.revision();
        return moved;
    };
    store.getInt("a");
    store.hasKey("a");
    store.entries();
    EXPECT_FALSE(changed()) << "reads";
    store.setInt("a", 1);
    EXPECT_TRUE(changed()) << "a new key";
    store.setInt("a", 2);
    EXPECT_TRUE(changed()) << "a new value";
    store.deleteKey("a");
    EXPECT_TRUE(changed()) << "a deleted key";
    store.setInt("b", 1);
    store.deleteAll();
    EXPECT_TRUE(changed()) << "everything deleted";
    // The call just before took the new revision as its reference, so this one also shows that
    // asking for the revision does not change it.
    EXPECT_FALSE(changed()) << "nothing since";
}

TEST_F(SettingsStoreTest, AcknowledgedWritesSurviveSigkill) {
    // The child is forked before any connection exists in this process.
    int ack[2];
    ASSERT_EQ(pipe(ack), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child only sends. It reports i after setInt has returned, so a number in the pipe
        // stands for a write the store claimed to have finished.
        close(ack[0]);
        SettingsStore store(file_);
        // Far more writes than the 250 the parent waits for, so the kill arrives while the child
        // is still busy. A child that did run to the end would exit normally and fail the signal
        // check.
        for (int i = 0; i < 1'000'000; ++i) {
            store.setInt("k" + std::to_string(i), i);
            // A write this small to a pipe is not split, so the parent does not find half a number
            // when the child is killed.
            if (write(ack[1], &i, sizeof i) != sizeof i) _exit(2);
        }
        _exit(0);
    }
    // The parent must drop its own copy of the write end. A pipe reports end of file only when the
    // last writer has closed it, so the draining loop below would otherwise wait for ever.
    close(ack[1]);
    std::vector<int> acknowledged;
    int value = 0;
    // If the child dies early, readInt returns false and the loop ends instead of hanging; the
    // checks after it then report the short run.
    while (acknowledged.size() < 250 && readInt(ack[0], value))
        acknowledged.push_back(value);
    kill(child, SIGKILL);
    int status = 0;
    // Waiting here makes sure the child is gone, and its locks on the database with it, before
    // this process opens the file.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Acknowledgements already in the pipe were sent before the kill: they count too.
    while (readInt(ack[0], value))
        acknowledged.push_back(value);
    close(ack[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped early";
    ASSERT_GE(acknowledged.size(), 250u);
    // The killed writer leaves its write-ahead log behind; reopening must use it, not drop it.
    EXPECT_GT(fs::file_size(fs::path(file_.string() + "-wal")), 0u);

    // If the last acknowledgement is 300, k301 may have been saved just before the kill without
    // being reported. k302 cannot exist, because the child does not start it until 301 is
    // reported.
    const int last = acknowledged.back();
    {
        CaptureStderr();
        SettingsStore store(file_);
        EXPECT_EQ(GetCapturedStderr(), "");
        std::vector<int> lost;
        for (int i : acknowledged) {
            if (!store.hasKey("k" + std::to_string(i)) ||
                store.getInt("k" + std::to_string(i)) != i) {
                lost.push_back(i);
            }
        }
        // The streamed message is evaluated only when the check fails, so front() is not called on
        // an empty vector.
        EXPECT_TRUE(lost.empty()) << lost.size() << " acknowledged writes lost, first k"
                                  << lost.front();
        // Only the write in flight at the kill may have landed beyond the last acknowledgement.
        EXPECT_FALSE(store.hasKey("k" + std::to_string(last + 2)));
    }
    EXPECT_EQ(integrityCheck(file_), "ok");
    const std::size_t rows = storedRows(file_).size();
    // The extra row is the one write that may have been saved but not acknowledged. Fewer rows
    // would mean loss.
    EXPECT_TRUE(rows == acknowledged.size() || rows == acknowledged.size() + 1) << rows;
    EXPECT_EQ(folderNames(temp_.path()), std::set<std::string>{"settings.db"});
}

TEST_F(SettingsStoreTest, FailedWriteIsLoggedAndKeptForTheSession) {
    // A file size limit makes the disk refuse a large write, like a full disk would.
    const fs::path childErrors = temp_.path() / "child-stderr.txt";
    // One mebibyte, four times the 256 KiB limit set in the child, so this key cannot be written
    // whatever else is in the files.
    const std::string bigKey(1 << 20, 'x');
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child's standard error goes to a file because captured output would stay in the
        // child's memory, out of the parent's reach.
        int fd = open(childErrors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || dup2(fd, STDERR_FILENO) < 0) _exit(3);
        SettingsStore store(file_);
        store.setInt("before", 1);
        // By default SIGXFSZ ends the process when a file would outgrow the limit. Ignored, it
        // turns into a failed write, which is the error the store has to handle.
        signal(SIGXFSZ, SIG_IGN);
        rlimit normal{};
        getrlimit(RLIMIT_FSIZE, &normal);
        // Only the soft limit is lowered. The hard limit stays where it was, so the child can
        // raise the soft one again without privileges.
        rlimit small = normal;
        small.rlim_cur = 256 * 1024;
        if (setrlimit(RLIMIT_FSIZE, &small) != 0) _exit(4);
        store.setInt(bigKey, 42);
        const bool kept = store.hasKey(bigKey) && store.getInt(bigKey) == 42;
        // With the limit lifted, "after" has to reach the file: one refused write must not stop
        // later ones from being saved.
        setrlimit(RLIMIT_FSIZE, &normal);
        store.setInt("after", 3);
        // The exit code is how the in-memory result gets back to the parent, which cannot see the
        // child's store.
        _exit(kept ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the refused value was not kept in memory";

    const std::string errors = readBytes(childErrors);
    EXPECT_NE(errors.find("tidewatch: error: settings: could not save \"xxx"), std::string::npos)
        << errors;
    EXPECT_NE(errors.find(file_.string()), std::string::npos) << errors;
    EXPECT_LT(errors.size(), 1000u) << "the log line should not carry the whole key";

    SettingsStore store(file_);
    EXPECT_EQ(store.getInt("before"), 1);
    EXPECT_EQ(store.getInt("after"), 3);
    // The big key lived only in the child's memory, and the later successful write must not have
    // brought it into the file.
    EXPECT_FALSE(store.hasKey(bigKey));
    EXPECT_EQ(integrityCheck(file_), "ok");
}

TEST_F(SettingsStoreTest, UnusableLocationRunsFromMemory) {
    const fs::path inTheWay = temp_.path() / "in-the-way";
    writeBytes(inTheWay, "not a folder");
    const fs::path folder = temp_.path() / "a-folder";
    fs::create_directory(folder);
    struct Case {
        const char* name;
        fs::path file;
    };
    const Case cases[] = {
        {"parent is a file", inTheWay / "settings.db"},
        {"path is a folder", folder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CaptureStderr();
        SettingsStore store(c.file);
        // Read before the first setInt, so the message is known to come from opening the store.
        const std::string errors = GetCapturedStderr();
        EXPECT_NE(errors.find("tidewatch: error: settings:"), std::string::npos) << errors;
        EXPECT_NE(errors.find(c.file.string()), std::string::npos) << errors;
        EXPECT_FALSE(store.isPersistent());
        store.setInt("currentLevel", 6);
        EXPECT_EQ(store.getInt("currentLevel"), 6);
        store.deleteKey("currentLevel");
        EXPECT_FALSE(store.hasKey("currentLevel"));
    }
    EXPECT_EQ(readBytes(inTheWay), "not a folder");
    EXPECT_TRUE(fs::is_empty(folder));
    // Whatever blocks the path must stay in place: a "corrupt" name here would mean the store had
    // moved aside something that is not its file.
    EXPECT_EQ(folderNames(temp_.path()), (std::set<std::string>{"a-folder", "in-the-way"}));
}

// Runs `body` in a child process that cannot write what its permissions forbid (as root, which
// writes anywhere, the child becomes "nobody"); returns the child's exit code, its standard
// error in `errors`.
int runUnprivileged(const fs::path& scratch, const std::function<int()>& body,
                    std::string& errors) {
    const fs::path errorFile = scratch / "child-stderr.txt";
    pid_t child = fork();
    // Exit codes run from 0 to 255, so -1 cannot be confused with one from the child.
    if (child < 0) return -1;
    if (child == 0) {
        // Opened while the child still has its first privileges; an open descriptor stays usable
        // after the user changes. Codes 90 and 91 mark a failed setup, apart from the small codes
        // the body returns.
        int fd = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || dup2(fd, STDERR_FILENO) < 0) _exit(90);
        // The group has to change first, since a process that has given up root may no longer
        // switch its group.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(91);
        _exit(body());
    }
    int status = 0;
    // A child ended by a signal has no exit code and counts as a failed run; errors is then left
    // untouched.
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    errors = readBytes(errorFile);
    return WEXITSTATUS(status);
}

TEST_F(SettingsStoreTest, AReadOnlyStoreLoadsEverythingAndKeepsChangesInMemory) {
    struct Case {
        const char* name;
        mode_t folderMode;
        mode_t fileMode;
    };
    // The last case gives the folder 0777 so that the child can create files there although it may
    // be another user. Only the file's own mode stops it from saving.
    const Case cases[] = {
        {"read-only folder", 0555, 0644},
        {"read-only folder and file", 0555, 0444},
        {"read-only file in a writable folder", 0777, 0444},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder scratch;
        const fs::path folder = scratch.path() / "data";
        const fs::path file = folder / "settings.db";
        {
            SettingsStore store(file);
            store.setInt("currentLevel", 6);
            store.setInt("coins", 1250);
        }
        const std::string before = readBytes(file);
        // After switching users the child must still pass through this folder to reach the data
        // folder, so it is opened to everyone.
        ASSERT_EQ(chmod(scratch.path().c_str(), 0777), 0);
        ASSERT_EQ(chmod(file.c_str(), c.fileMode), 0);
        ASSERT_EQ(chmod(folder.c_str(), c.folderMode), 0);
        std::string errors;
        // Codes 1, 2 and 3 name the step that failed: the store claimed to be persistent, the
        // values did not load, or the changes did not show in memory.
        const int exit = runUnprivileged(
            scratch.path(),
            [&] {
                SettingsStore store(file);
                if (store.isPersistent()) return 1;
                if (store.getInt("currentLevel") != 6 || store.getInt("coins") != 1250) return 2;
                store.setInt("currentLevel", 7);
                store.deleteKey("coins");
                if (store.getInt("currentLevel") != 7 || store.hasKey("coins")) return 3;
                return 0;
            },
            errors);
        // The write permission is needed again below, where storedRows opens a write-ahead-log
        // database and SQLite may have to create side files next to it.
        chmod(folder.c_str(), 0755);
        EXPECT_EQ(exit, 0) << errors;
        // Said once, and nothing else went wrong.
        const std::string notSaved = "progress will not be saved";
        const std::size_t first = errors.find(notSaved);
        EXPECT_NE(first, std::string::npos) << errors;
        // The search resumes one character past the first hit, so a second copy of the message
        // would be found.
        EXPECT_EQ(errors.find(notSaved, first + 1), std::string::npos) << errors;
        EXPECT_EQ(errors.find("could not"), std::string::npos) << errors;
        // EXPECT_TRUE on a comparison keeps a failure from printing two whole database files, as
        // EXPECT_EQ would.
        EXPECT_TRUE(readBytes(file) == before);
        EXPECT_EQ(folderNames(folder), std::set<std::string>{"settings.db"});
        EXPECT_EQ(storedRows(file),
                  (std::map<std::string, std::string>{{"coins", "1250"}, {"currentLevel", "6"}}));
    }
}

// A closed store with a few values, then `change` bytes cut from its end (or added to it).
void cutStore(const fs::path& file, int change) {
    {
        SettingsStore store(file);
        store.setInt("currentLevel", 4);
        for (int i = 0; i < 40; ++i)
            store.setInt("level " + std::to_string(i), i + 1);
    }
    // With the log gone, all rows are in the main file, so the cut really hits stored data. A
    // failure here returns only from this function, and the test's loop checks for it.
    ASSERT_FALSE(fs::exists(file.string() + "-wal"));
    std::string bytes = readBytes(file);
    // A change of -100 drops the last 100 bytes, and 1 appends a single byte. Either way the
    // length is no longer a whole number of pages.
    if (change < 0) {
        bytes.resize(bytes.size() - static_cast<std::size_t>(-change));
    } else {
        bytes += std::string(static_cast<std::size_t>(change), '\x5a');
    }
    writeBytes(file, bytes);
}

TEST_F(SettingsStoreTest, UnreadableFileIsMovedAsideAndStoreStartsEmpty) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    const Case cases[] = {
        {"garbage bytes", [](const fs::path& file) { writeBytes(file, garbage(5000)); }},
        {"truncated store",
         [](const fs::path& file) {
             {
                 SettingsStore store(file);
                 store.setInt("currentLevel", 4);
                 for (int i = 0; i < 300; ++i)
                     store.setInt("level " + std::to_string(i), i);
             }
             const std::string bytes = readBytes(file);
             // Half of more than 8192 bytes is over 4096, so the file still starts with SQLite's
             // intact 100-byte header and cannot be refused on its first bytes alone.
             ASSERT_GT(bytes.size(), 8192u);
             writeBytes(file, bytes.substr(0, bytes.size() / 2));
         }},
        // SQLite reads a missing tail as zeros and its integrity check passes: one value came
        // back wrong, and a cut of 100 bytes lost a key without a word.
        {"one byte short", [](const fs::path& file) { cutStore(file, -1); }},
        {"100 bytes short", [](const fs::path& file) { cutStore(file, -100); }},
        {"one byte more than its pages", [](const fs::path& file) { cutStore(file, 1); }},
        {"kv with other columns",
         [](const fs::path& file) {
             RawDb db(file);
             db.exec(
                 "CREATE TABLE kv(key TEXT PRIMARY KEY, amount TEXT);"
                 "INSERT INTO kv VALUES('currentLevel', 'high')");
         }},
        {"only an unrelated table",
         [](const fs::path& file) {
             RawDb db(file);
             db.exec(
                 "CREATE TABLE scores(name TEXT, points INTEGER);"
                 "INSERT INTO scores VALUES('currentLevel', 4)");
         }},
        {"kv beside another table",
         [](const fs::path& file) {
             // The kv table is valid here, yet the second table marks the file as not the store's
             // own. It is moved aside whole, and its currentLevel must not appear in the new
             // store.
             RawDb db(file);
             db.exec(
                 "CREATE TABLE kv(key TEXT PRIMARY KEY, value INTEGER) WITHOUT ROWID;"
                 "INSERT INTO kv VALUES('currentLevel', 4);"
                 "CREATE TABLE scores(name TEXT, points INTEGER)");
         }},
        {"garbage with side files",
         [](const fs::path& file) {
             writeBytes(file, garbage(8192));
             writeBytes(file.string() + "-wal", garbage(4000));
             writeBytes(file.string() + "-shm", garbage(32768));
         }},
        {"empty file with a write-ahead log",
         [](const fs::path& file) {
             // An empty file alone counts as a new store, but a log beside it may hold data, so
             // the pair is set aside instead of being started over.
             writeBytes(file, "");
             writeBytes(file.string() + "-wal", garbage(4000));
         }},
        {"a schema format SQLite does not know",
         [](const fs::path& file) {
             { SettingsStore(file).setInt("currentLevel", 4); }
             // The temporary store above has closed, so the header edited here belongs to a
             // complete file with no log left to replay over it.
             std::string bytes = readBytes(file);
             // The number is stored with its highest byte first, so changing the last byte makes
             // it 9, above the formats 1 to 4 that SQLite knows.
             bytes[47] = 9;  // the schema format number, bytes 44 to 47 of the header
             writeBytes(file, bytes);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder folder;
        const fs::path file = folder.path() / "settings.db";
        c.make(file);
        // An ASSERT inside make leaves only that function. Without this check the test would carry
        // on with a file that was not prepared.
        if (::testing::Test::HasFatalFailure()) return;
        // Taken before the store opens anything, so side files are included and each can be
        // compared with its moved copy.
        std::map<std::string, std::string> original;
        for (const std::string& name : folderNames(folder.path())) {
            original[name] = readBytes(folder.path() / name);
        }

        const std::string aside = "settings.db.corrupt-1";
        {
            CaptureStderr();
            SettingsStore store(file);
            const std::string errors = GetCapturedStderr();
            EXPECT_NE(errors.find("tidewatch: error: settings: " + file.string()),
                      std::string::npos)
                << errors;
            EXPECT_NE(errors.find((folder.path() / aside).string()), std::string::npos) << errors;
            EXPECT_TRUE(store.isPersistent());
            EXPECT_FALSE(store.hasKey("currentLevel"));
            store.setInt("currentLevel", 9);
        }
        // Every original file is kept byte for byte under the new name; nothing else is left.
        std::set<std::string> expectedNames{"settings.db"};
        for (const auto& [name, bytes] : original) {
            // The suffix is carried over: "settings.db-wal" loses its first 11 characters and
            // becomes "settings.db.corrupt-1-wal", a name under which SQLite still pairs the log
            // with its database.
            const std::string moved = aside + name.substr(std::string("settings.db").size());
            expectedNames.insert(moved);
            EXPECT_TRUE(readBytes(folder.path() / moved) == bytes) << moved;
        }
        EXPECT_EQ(folderNames(folder.path()), expectedNames);

        // The second opening must be silent, which shows that the replacement is a sound store and
        // is not moved aside in turn.
        CaptureStderr();
        SettingsStore reopened(file);
        EXPECT_EQ(GetCapturedStderr(), "");
        EXPECT_EQ(reopened.getInt("currentLevel"), 9);
    }
}

TEST_F(SettingsStoreTest, AHeaderThatForbidsWritingIsSetAsideWithItsValuesCarriedOver) {
    {
        SettingsStore store(file_);
        store.setInt("Level", 6);
        store.setInt("gunNumber", 2);
    }
    // Read after the store has closed, so both values are in the main file and not in a log.
    std::string bytes = readBytes(file_);
    bytes[18] = 34;  // the write version: above 2, SQLite opens the file read-only
    writeBytes(file_, bytes);
    {
        CaptureStderr();
        SettingsStore store(file_);
        const std::string errors = GetCapturedStderr();
        EXPECT_NE(errors.find("forbids writing"), std::string::npos) << errors;
        EXPECT_TRUE(store.isPersistent());
        EXPECT_EQ(store.getInt("Level"), 6);
        EXPECT_EQ(store.getInt("gunNumber"), 2);
        store.setInt("Level", 7);
    }
    SettingsStore again(file_);
    EXPECT_EQ(again.getInt("Level"), 7);
    // This test writes gunNumber only into the first file, so finding it after another reopen
    // proves that the carried values were saved and not just held in memory.
    EXPECT_EQ(again.getInt("gunNumber"), 2);
    // The copy must be the edited file exactly, still with Level 6, although the new store has
    // moved on to 7.
    EXPECT_EQ(readBytes(temp_.path() / "settings.db.corrupt-1"), bytes);
    EXPECT_EQ(integrityCheck(file_), "ok");
}

TEST_F(SettingsStoreTest, MovingAsideNeverReplacesEarlierCopies) {
    // A side file alone is enough to make a name taken.
    const std::map<std::string, std::string> earlier{
        {"settings.db.corrupt-1", "first copy"},
        {"settings.db.corrupt-2-wal", "log of a second copy"},
    };
    for (const auto& [name, bytes] : earlier)
        writeBytes(temp_.path() / name, bytes);

    // Numbers 1 and 2 are taken, so the first round must pick 3. That copy then takes 3, and the
    // second round must go on to 4.
    for (const std::string expected : {"settings.db.corrupt-3", "settings.db.corrupt-4"}) {
        SCOPED_TRACE(expected);
        // The name is added to the bytes so that the two rounds differ and one copy cannot pass
        // for the other. Writing over file_ also replaces the new store left by the round before.
        const std::string bytes = garbage(3000) + expected;
        writeBytes(file_, bytes);
        CaptureStderr();
        { SettingsStore store(file_); }
        EXPECT_NE(GetCapturedStderr().find((temp_.path() / expected).string()), std::string::npos);
        EXPECT_TRUE(readBytes(temp_.path() / expected) == bytes);
    }
    for (const auto& [name, bytes] : earlier)
        EXPECT_EQ(readBytes(temp_.path() / name), bytes);
}

TEST_F(SettingsStoreTest, EarlierAndHandMadeShapesOfTheTableAreRead) {
    // What the sqlite3 shell or an earlier build may have made: the key's own index instead of
    // WITHOUT ROWID, an index of its own on the table, or the table's words in lower case.
    const std::pair<const char*, const char*> cases[] = {
        {"with a rowid", "CREATE TABLE kv(key TEXT PRIMARY KEY, value INTEGER)"},
        {"with an index of its own",
         "CREATE TABLE kv(key TEXT PRIMARY KEY, value INTEGER);"
         "CREATE INDEX kv_by_value ON kv(value)"},
        {"in lower case", "create table kv(key text primary key, value integer) without rowid"},
    };
    for (const auto& [name, sql] : cases) {
        SCOPED_TRACE(name);
        test::TempFolder folder;
        const fs::path file = folder.path() / "settings.db";
        {
            RawDb db(file);
            db.exec(sql);
            db.exec("INSERT INTO kv VALUES('Level', 5), ('gunNumber', 2)");
        }
        {
            CaptureStderr();
            SettingsStore store(file);
            // Silence means the table was accepted as it stands; a file that is moved aside is
            // reported.
            EXPECT_EQ(GetCapturedStderr(), "");
            EXPECT_TRUE(store.isPersistent());
            EXPECT_EQ(store.getInt("Level"), 5);
            EXPECT_EQ(store.getInt("gunNumber"), 2);
            // One existing key and one new key, because both updating and inserting must work on
            // each of these table layouts.
            store.setInt("Level", 6);
            store.setInt("currentLevel", 3);
        }
        EXPECT_EQ(folderNames(folder.path()), std::set<std::string>{"settings.db"});
        EXPECT_EQ(storedRows(file),
                  (std::map<std::string, std::string>{
                      {"Level", "6"}, {"currentLevel", "3"}, {"gunNumber", "2"}}));
        // The check also compares indexes with their table, so it would notice writes by the store
        // that left kv_by_value out of step.
        EXPECT_EQ(integrityCheck(file), "ok");
    }
}

TEST_F(SettingsStoreTest, AStoreThatAnotherCopyHoldsIsWaitedFor) {
    // A store in rollback mode (the sqlite3 shell's default) whose writer holds it a moment:
    // the copy opening it waits, reads it and saves, instead of running from memory.
    {
        RawDb db(file_);
        db.exec(
            "CREATE TABLE kv(key TEXT PRIMARY KEY, value INTEGER) WITHOUT ROWID;"
            "INSERT INTO kv VALUES('Level', 5)");
    }
    int held[2];
    ASSERT_EQ(pipe(held), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(held[0]);
        // The connection is opened after the fork, since SQLite connections must not be carried
        // from parent to child.
        sqlite3* db = nullptr;
        sqlite3_open(file_.c_str(), &db);
        // In rollback mode an exclusive transaction blocks readers as well as writers, so the
        // parent cannot even load the values until the commit.
        if (sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK) _exit(2);
        // This byte tells the parent that the lock is held. Without it the store might open first
        // and the test would pass without waiting.
        if (write(held[1], "x", 1) != 1) _exit(3);
        // The lock is held for 300,000 microseconds, or 0.3 seconds, which the store has to sit
        // out.
        usleep(300'000);
        sqlite3_exec(db, "UPDATE kv SET value = 6; COMMIT", nullptr, nullptr, nullptr);
        _exit(0);
    }
    // With the parent's write end closed, the read below returns 0 instead of blocking if the
    // child fails before sending its byte.
    close(held[1]);
    char byte = 0;
    ASSERT_EQ(read(held[0], &byte, 1), 1);
    close(held[0]);
    {
        CaptureStderr();
        SettingsStore store(file_);
        EXPECT_EQ(GetCapturedStderr(), "");
        EXPECT_TRUE(store.isPersistent());
        // The value 6 exists only once the child commits. Reading 5 would mean the store had
        // looked past the lock.
        EXPECT_EQ(store.getInt("Level"), 6);
        store.setInt("gunNumber", 2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(storedRows(file_),
              (std::map<std::string, std::string>{{"Level", "6"}, {"gunNumber", "2"}}));
}

TEST_F(SettingsStoreTest, NothingIsReadOrWrittenThroughALink) {
    const fs::path elsewhere = temp_.path() / "elsewhere";
    fs::create_directory(elsewhere);
    const fs::path folder = temp_.path() / "data";
    fs::create_directory(folder);
    const fs::path file = folder / "settings.db";
    struct Case {
        const char* name;
        std::function<void()> plant;
    };
    const Case cases[] = {
        {"a link to an empty file",
         [&] {
             writeBytes(elsewhere / "empty.db", "");
             fs::create_symlink(elsewhere / "empty.db", file);
         }},
        {"a link to no file", [&] { fs::create_symlink(elsewhere / "missing.db", file); }},
        {"a link to another store",
         [&] {
             { SettingsStore(elsewhere / "other.db").setInt("Level", 8); }
             fs::create_symlink(elsewhere / "other.db", file);
         }},
        {"a link as the write-ahead log",
         [&] {
             { SettingsStore(file).setInt("Level", 2); }
             // In this case settings.db is a real store and only the log's name is a link, which
             // must be enough for a refusal. The store above has closed and removed its own log,
             // so the name is free.
             writeBytes(elsewhere / "log", "");
             fs::create_symlink(elsewhere / "log", file.string() + "-wal");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share both folders, so they are emptied first. fs::remove deletes a link
        // itself and not the file it points at.
        for (const auto& entry : fs::directory_iterator(folder))
            fs::remove(entry.path());
        for (const auto& entry : fs::directory_iterator(elsewhere))
            fs::remove(entry.path());
        c.plant();
        const std::set<std::string> before = folderNames(folder);
        // Names and contents are recorded together, so a file created through the dangling link
        // would show up as a new entry.
        std::map<std::string, std::string> targets;
        for (const std::string& name : folderNames(elsewhere))
            targets[name] = readBytes(elsewhere / name);

        CaptureStderr();
        {
            SettingsStore store(file);
            EXPECT_FALSE(store.isPersistent());
            store.setInt("Level", 3);
            EXPECT_EQ(store.getInt("Level"), 3);
        }
        const std::string errors = GetCapturedStderr();
        EXPECT_NE(errors.find("link"), std::string::npos) << errors;
        EXPECT_NE(errors.find("progress will not be saved"), std::string::npos) << errors;
        // The reason and the consequence have to come in one log line; the later setInt must not
        // add another.
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        // The links are as they were, and so is everything they point at.
        EXPECT_EQ(folderNames(folder), before);
        std::map<std::string, std::string> after;
        for (const std::string& name : folderNames(elsewhere))
            after[name] = readBytes(elsewhere / name);
        EXPECT_TRUE(after == targets);
    }
}

TEST_F(SettingsStoreTest, ADataFolderLinkedToAnotherOwnersFolderIsRefused) {
    const fs::path theirs = temp_.path() / "theirs";
    fs::create_directory(theirs);
    const fs::path mine = temp_.path() / "mine";
    fs::create_directory(mine);
    fs::create_symlink(mine, temp_.path() / "to-mine");
    fs::create_symlink(theirs, temp_.path() / "to-theirs");
    // Another owner: as root, the "nobody" account; otherwise the folder cannot be made.
    if (chown(theirs.c_str(), geteuid() == 0 ? 65534 : geteuid(), static_cast<gid_t>(-1)) != 0 ||
        geteuid() != 0) {
        // Run by another user, the chown names the caller as owner and may well succeed without
        // changing anything, so the user id is checked too. The group argument of -1 leaves the
        // group alone.
        GTEST_SKIP() << "needs root to give a folder to another owner";
    }
    {
        CaptureStderr();
        // The link here is the folder in the path, not the file. Such a link is judged by who owns
        // its target, whereas a link in place of the file is refused outright.
        SettingsStore store(temp_.path() / "to-theirs" / "settings.db");
        const std::string errors = GetCapturedStderr();
        EXPECT_FALSE(store.isPersistent());
        EXPECT_NE(errors.find("tidewatch: error: settings: the data folder " +
                              (temp_.path() / "to-theirs").string() +
                              " is a link to a folder of another owner"),
                  std::string::npos)
            << errors;
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        store.setInt("Level", 3);
    }
    EXPECT_TRUE(fs::is_empty(theirs));
    // A link to a folder of one's own is followed as before.
    {
        CaptureStderr();
        SettingsStore store(temp_.path() / "to-mine" / "settings.db");
        EXPECT_EQ(GetCapturedStderr(), "");
        EXPECT_TRUE(store.isPersistent());
        store.setInt("Level", 4);
    }
    // Reading by the direct path proves that the store wrote into the linked folder.
    EXPECT_EQ(SettingsStore(mine / "settings.db").getInt("Level"), 4);
}

TEST_F(SettingsStoreTest, UnusableRowsAreSkippedAndLeftInTheFile) {
    {
        RawDb db(file_);
        // The numbers lie at or just beyond the limits of int: -2147483648 is still valid, while
        // 2147483648 and -2147483649 are each one step too far. SQLite's column types are only
        // preferences, so 'abc', 2.5 and a blob key are stored as given.
        db.exec(
            "CREATE TABLE kv(key TEXT PRIMARY KEY, value INTEGER) WITHOUT ROWID;"
            "INSERT INTO kv VALUES('ok', 7), ('lowest', -2147483648), ('too big', 2147483648),"
            "  ('too small', -2147483649), ('words', 'abc'), ('fraction', 2.5),"
            "  ('nothing', NULL), (X'626C6F62', 3)");
    }
    CaptureStderr();
    SettingsStore store(file_);
    const std::string warnings = GetCapturedStderr();
    EXPECT_EQ(store.getInt("ok"), 7);
    EXPECT_EQ(store.getInt("lowest"), INT_MIN);
    for (const char* key : {"too big", "too small", "words", "fraction", "nothing"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(store.hasKey(key));
        EXPECT_EQ(store.getInt(key), 0);
        EXPECT_NE(warnings.find("tidewatch: warning: settings: skipping \"" + std::string(key) +
                                "\" in " + file_.string()),
                  std::string::npos)
            << warnings;
    }
    EXPECT_FALSE(store.hasKey("blob"));
    EXPECT_NE(warnings.find("not text"), std::string::npos) << warnings;
    // Bad rows alone do not make the file damaged: it stays in place and its good rows are used.
    EXPECT_FALSE(fs::exists(file_.string() + ".corrupt-1"));
    // All eight inserted rows are still there, so skipping a row did not delete it.
    EXPECT_EQ(storedRows(file_).size(), 8u);

    // Writing or deleting such a key replaces the row in the file.
    store.setInt("too big", 1);
    // The store does not hold this key in memory, so the delete must reach the file even for a key
    // that hasKey denies.
    store.deleteKey("words");
    auto rows = storedRows(file_);
    EXPECT_EQ(rows["too big"], "1");
    EXPECT_EQ(rows.count("words"), 0u);
    // Eight rows less the deleted one. Writing "too big" replaced its row and did not add a
    // second.
    EXPECT_EQ(rows.size(), 7u);
}

}  // namespace
}  // namespace tw
