// Opening the settings store from whatever bytes are on the disk: a damaged, cut-short or
// foreign settings.db, possibly with a write-ahead log or a rollback journal of any content
// beside it. Input: one byte naming the side file (0 none, 1 "-wal", 2 "-journal", by its value
// modulo 3), four bytes of its length (little-endian, cut to what is there), the side file,
// then the database file.
//
// Properties: the store always ends up saving to the file (it reads the file, or moves it
// aside and starts afresh; it never gives up in a folder it can write); a value written is
// there after reopening; and the values read at the first opening are still there at the
// second, so opening never loses what it could read.
#include <stdlib.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/platform/settings_store.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

namespace fs = std::filesystem;

// The keys the game keeps its progress under, and one it never uses.
constexpr std::array<const char*, 5> kWatched{"Level", "gunNumber", "currentLevel", "Privacy",
                                              "fuzz"};

// A folder of this process, on a memory file system when there is one.
const fs::path& workFolder() {
    static const fs::path folder = [] {
        std::string base = "/tmp";
        if (const char* tmp = getenv("TMPDIR"); tmp != nullptr && *tmp != '\0') {
            base = tmp;
        } else if (std::error_code ec; fs::is_directory("/dev/shm", ec)) {
            base = "/dev/shm";
        }
        std::string pattern = base + "/tidewatch-settings-fuzz-XXXXXX";
        FUZZ_CHECK(mkdtemp(pattern.data()) != nullptr, "a work folder can be made");
        atexit([] {
            std::error_code ec;
            fs::remove_all(workFolder(), ec);
        });
        return fs::path(pattern);
    }();
    return folder;
}

void emptyFolder(const fs::path& folder) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        fs::remove_all(entry.path(), ec);
}

void write(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A value that differs from what was there.
int written(int before) {
    return before == 1 ? 2 : 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 5) return 0;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    constexpr std::array<std::string_view, 3> kSides{"", "-wal", "-journal"};
    const std::string_view side = kSides[data[0] % 3];
    std::size_t sideLength = 0;
    for (int i = 3; i >= 0; --i)
        sideLength = (sideLength << 8) | data[1 + i];
    std::string_view rest = input.substr(5);
    sideLength = side.empty() ? 0 : std::min(sideLength, rest.size());
    const std::string_view sideBytes = rest.substr(0, sideLength);
    const std::string_view database = rest.substr(sideLength);

    const fs::path& folder = workFolder();
    emptyFolder(folder);
    const fs::path file = folder / "settings.db";
    write(file, database);
    if (!side.empty()) write(fs::path(file) += side, sideBytes);

    std::array<int, kWatched.size()> read{};
    std::array<bool, kWatched.size()> present{};
    {
        tw::SettingsStore store(file);
        FUZZ_CHECK(store.isPersistent(), "the store saves to its file after opening any bytes");
        for (std::size_t i = 0; i < kWatched.size(); ++i) {
            read[i] = store.getInt(kWatched[i]);
            present[i] = store.hasKey(kWatched[i]);
        }
        store.setInt("fuzz", written(read.back()));
    }
    tw::SettingsStore again(file);
    FUZZ_CHECK(again.isPersistent(), "the store saves to its file when reopened");
    FUZZ_CHECK(again.getInt("fuzz") == written(read.back()),
               "a written value is there after reopening");
    for (std::size_t i = 0; i + 1 < kWatched.size(); ++i) {
        FUZZ_CHECK(again.hasKey(kWatched[i]) == present[i] && again.getInt(kWatched[i]) == read[i],
                   "a value read at the first opening is there at the second");
    }
    return 0;
}
