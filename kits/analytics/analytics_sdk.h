// AnalyticsSdk: records design events (a name and a value) to an append-only JSON-lines file
// in the game's data folder, one line per event. No identifiers of the player or the device
// are written, and nothing leaves the machine.
#pragma once

#include <filesystem>
#include <fstream>
#include <string_view>

#include "engine/core/system.h"

namespace tw {

class Runtime;

class AnalyticsSdk : public System {
public:
    explicit AnalyticsSdk(Runtime& runtime);

    // Opens the event file (analytics.jsonl in the data folder); safe to call again.
    void initialize();
    bool initialized() const { return file_.is_open(); }
    // Appends one line {"event":"design","name":...,"value":...}; dropped before initialize.
    void designEvent(std::string_view name, float value);
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    std::ofstream file_;
};

}  // namespace tw
