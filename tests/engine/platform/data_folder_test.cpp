/*
 * Checks how the data folder is chosen, how it is created and how files in it are opened. The
 * choice depends on environment variables, which belong to the whole process, so those tests run
 * in a fixture that saves the variables first and restores them afterwards. The other tests work
 * in a temporary folder and compare both the returned value and what is left on disk, so a correct
 * result with a wrong side effect still fails.
 */
#include "engine/platform/data_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <optional>
#include <string>

#include "tests/support/temp_folder.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

// The position in this list is also the index into saved_, so saving and restoring must walk the
// same array.
constexpr std::array<const char*, 3> kVariables{"TIDEWATCH_DATA_DIR", "XDG_DATA_HOME", "HOME"};

// Puts the three variables back as they were, whatever a test did to them.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (std::size_t i = 0; i < kVariables.size(); ++i) {
            const char* value = getenv(kVariables[i]);
            // Copies the text, because getenv's pointer may go stale once a test calls setenv. An
            // unset variable becomes nullopt, which keeps it distinct from one set to an empty
            // string.
            saved_[i] = value ? std::optional<std::string>(value) : std::nullopt;
        }
    }
    void TearDown() override {
        for (std::size_t i = 0; i < kVariables.size(); ++i)
            setVariable(kVariables[i], saved_[i]);
    }
    static void setVariable(const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            // Setting an empty string would not do here, since the table tests unset and empty as
            // separate inputs.
            unsetenv(name);
        }
    }

private:
    std::array<std::optional<std::string>, kVariables.size()> saved_;
};

TEST_F(DataFolderTest, DefaultFolderFollowsTheEnvironment) {
    using V = std::optional<std::string>;
    struct Case {
        const char* name;
        V own, xdg, home;
        fs::path expected;
    };
    const Case cases[] = {
        {"own variable wins", "/games/tw", "/xdg", "/home/kid", "/games/tw"},
        {"own variable may be relative", "saves", "/xdg", "/home/kid", "saves"},
        {"empty own variable is unset", "", "/xdg", "/home/kid", "/xdg/tidewatch"},
        {"xdg data home", std::nullopt, "/xdg", "/home/kid", "/xdg/tidewatch"},
        {"relative xdg is ignored", std::nullopt, "xdg", "/home/kid",
         "/home/kid/.local/share/tidewatch"},
        {"empty xdg is unset", std::nullopt, "", "/home/kid", "/home/kid/.local/share/tidewatch"},
        {"home only", std::nullopt, std::nullopt, "/home/kid", "/home/kid/.local/share/tidewatch"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row sets or unsets all three variables, so nothing carries over from the row
        // before.
        setVariable("TIDEWATCH_DATA_DIR", c.own);
        setVariable("XDG_DATA_HOME", c.xdg);
        setVariable("HOME", c.home);
        EXPECT_EQ(defaultDataFolder(), c.expected);
    }
}

TEST_F(DataFolderTest, WithoutHomeFallsBackToTheAccountEntry) {
    setVariable("TIDEWATCH_DATA_DIR", std::nullopt);
    setVariable("XDG_DATA_HOME", std::nullopt);
    setVariable("HOME", std::nullopt);
    // Reads the expected home from the account entry at run time, so the test holds for whichever
    // user runs it.
    const passwd* account = getpwuid(getuid());
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(defaultDataFolder(), fs::path(account->pw_dir) / ".local" / "share" / "tidewatch");
}

TEST(EnsureFolderTest, CreatesWhatIsMissingAndRefusesFiles) {
    test::TempFolder temp;
    const fs::path file = temp.path() / "a-file";
    test::writeBytes(file, "x");
    fs::create_directory(temp.path() / "existing");
    struct Case {
        const char* name;
        fs::path folder;
        bool expected;
    };
    const Case cases[] = {
        {"nested missing folders", temp.path() / "a" / "b" / "c", true},
        {"existing folder", temp.path() / "existing", true},
        {"trailing separator", temp.path() / "d" / "", true},
        {"a file is in the way", file, false},
        {"parent is a file", file / "below", false},
        {"empty path", fs::path(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ensureFolder(c.folder), c.expected);
        // For the two rows with a file in the way, this confirms that the refusal left no folder
        // behind.
        EXPECT_EQ(fs::is_directory(c.folder), c.expected);
    }
    EXPECT_EQ(test::readBytes(file), "x");
}

TEST(DataFileTest, AFileIsNeverOpenedThroughALink) {
    test::TempFolder temp;
    const fs::path target = temp.path() / "target.txt";
    test::writeBytes(target, "someone else's");
    fs::create_symlink(target, temp.path() / "events.jsonl");
    // Cleared so that the ELOOP checked below cannot be left over from an earlier call.
    errno = 0;
    EXPECT_EQ(openDataFile(temp.path() / "events.jsonl", O_WRONLY | O_APPEND | O_CREAT), -1);
    EXPECT_EQ(errno, ELOOP);
    EXPECT_EQ(test::readBytes(target), "someone else's");

    // The same flags succeed on a plain new name, so the refusal above comes from the link and not
    // from the flags or the folder.
    const int fd = openDataFile(temp.path() / "own.jsonl", O_WRONLY | O_APPEND | O_CREAT);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(write(fd, "line\n", 5), 5);
    close(fd);
    EXPECT_EQ(test::readBytes(temp.path() / "own.jsonl"), "line\n");
}

}  // namespace
}  // namespace tw
