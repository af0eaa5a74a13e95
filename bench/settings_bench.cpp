// Reading a setting must cost no more than a plain hash map look-up: the game reads them in
// frame code.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>

#include "engine/platform/settings_store.h"

namespace {

// About as many keys as the game stores: levels, weapons, options.
void fillLikeTheGame(auto&& set) {
    // Writes 8 x 3 level keys, 12 weapon keys and 13 options: 49 in all. The setter is a parameter
    // so that the store and the plain map receive identical contents.
    for (int level = 1; level <= 8; ++level) {
        set("level" + std::to_string(level) + "Unlocked", 1);
        set("level" + std::to_string(level) + "Stars", 3);
        set("level" + std::to_string(level) + "BestTime", 120 + level);
    }
    for (int weapon = 1; weapon <= 12; ++weapon)
        set("weapon" + std::to_string(weapon), weapon % 2);
    const char* options[] = {"soundOn",    "musicOn",       "controlMode",  "coins",
                             "adsRemoved", "tutorialSeen",  "sensitivity",  "language",
                             "vibration",  "lastSeenStory", "currentLevel", "currentWeapon",
                             "sessions"};
    for (const char* option : options)
        set(option, 1);
}

class TempFolder {
public:
    TempFolder() {
        // mkdtemp replaces the X's in place, so it needs a writable buffer. If it fails, path_
        // stays empty and the destructor removes nothing.
        std::string pattern = "/tmp/tidewatch-bench-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~TempFolder() {
        // The error_code overload reports a failed removal without throwing, which a destructor
        // must not do.
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

void BM_SettingsRead(benchmark::State& state) {
    // Declared before the store so that it is destroyed after it, once the store is done with its
    // file.
    TempFolder folder;
    tw::SettingsStore store(folder.path() / "settings.db");
    fillLikeTheGame([&](const std::string& key, int value) { store.setInt(key, value); });
    std::string_view key = "currentLevel";
    for (auto _ : state) {
        // Makes the compiler assume the key may have changed, so the look-up cannot be moved out
        // of the loop.
        benchmark::DoNotOptimize(key);
        benchmark::DoNotOptimize(store.getInt(key));
    }
}
BENCHMARK(BM_SettingsRead);

void BM_SettingsRead_Baseline(benchmark::State& state) {
    std::unordered_map<std::string, int> values;
    fillLikeTheGame([&](const std::string& key, int value) { values[key] = value; });
    // Built once as a std::string, so find needs no temporary string and the baseline pays for
    // hashing and comparing alone.
    const std::string key = "currentLevel";
    for (auto _ : state) {
        benchmark::DoNotOptimize(key);
        auto it = values.find(key);
        // A missing key reads as 0 instead of dereferencing end().
        benchmark::DoNotOptimize(it == values.end() ? 0 : it->second);
    }
}
BENCHMARK(BM_SettingsRead_Baseline);

}  // namespace

BENCHMARK_MAIN();
