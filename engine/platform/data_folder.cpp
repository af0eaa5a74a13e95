#include "engine/platform/data_folder.h"

#include <pwd.h>
#include <unistd.h>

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

}  // namespace tw
