#include "engine/platform/data_folder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

namespace tw {

namespace {

const char* envValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0' ? value : nullptr;
}

std::filesystem::path homeFolder() {
    if (const char* home = envValue("HOME")) return home;
    // Services started without an environment still have an account entry.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir != nullptr && found->pw_dir[0] != '\0') {
        return found->pw_dir;
    }
    return {};
}

}  // namespace

std::filesystem::path defaultDataFolder() {
    if (const char* own = envValue("TIDEWATCH_DATA_DIR")) return own;
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (const char* xdg = envValue("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        return std::filesystem::path(xdg) / "tidewatch";
    }
    std::filesystem::path home = homeFolder();
    if (home.empty()) return "tidewatch";
    return home / ".local" / "share" / "tidewatch";
}

bool ensureFolder(const std::filesystem::path& folder) {
    try {
        std::error_code ec;
        if (std::filesystem::is_directory(folder, ec)) return true;
        std::filesystem::create_directories(folder, ec);
        return std::filesystem::is_directory(folder, ec);
    } catch (...) {
        // create_directories can still throw bad_alloc; callers only want yes or no.
        return false;
    }
}

std::string dataFolderRefusal(const std::filesystem::path& folder) {
    struct stat link {};
    struct stat target {};
    if (lstat(folder.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return {};
    // A link to nothing, or to what is not a folder, fails where the folder is made.
    if (stat(folder.c_str(), &target) != 0 || !S_ISDIR(target.st_mode)) return {};
    if (target.st_uid == geteuid()) return {};
    return "the data folder " + folder.string() + " is a link to a folder of another owner (user " +
           std::to_string(target.st_uid) + "), and the game keeps nothing there";
}

int openDataFile(const std::filesystem::path& file, int flags, unsigned mode) {
    int fd = -1;
    do {
        fd = ::open(file.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, static_cast<mode_t>(mode));
    } while (fd < 0 && errno == EINTR);
    return fd;
}

}  // namespace tw
