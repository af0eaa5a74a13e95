// AnalyticsSdk: records design events (a name and a value) to an append-only JSON-lines file
// in the game's data folder, one line per event. No identifiers of the player or the device
// are written, and nothing leaves the machine.
//
// Each event goes to the file as one whole line in a single append. A write cut short (a full
// disk, a kill) leaves half a line; the next event first ends it with a newline, so it is never
// glued onto it, and readAnalyticsEvents skips the broken line. The file is capped: an event
// that would take it past maxFileBytes first moves it to "analytics.jsonl.1" (replacing the
// copy there), so the two together stay under twice the cap.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/system.h"

namespace tw {

class Runtime;

class AnalyticsSdk : public System {
public:
    explicit AnalyticsSdk(Runtime& runtime);
    ~AnalyticsSdk() override;
    AnalyticsSdk(const AnalyticsSdk&) = delete;
    AnalyticsSdk& operator=(const AnalyticsSdk&) = delete;

    // Bytes the event file may hold before it is rotated; set before the first event.
    std::size_t maxFileBytes = 1 << 20;

    // Opens the event file (analytics.jsonl in the data folder); safe to call again. Never
    // opens it through a link, nor in a data folder that is a link to another owner's folder;
    // then, or when the folder is read-only, events are dropped and the game goes on.
    void initialize();
    bool initialized() const { return fd_ >= 0; }
    // Appends one line {"event":"design","name":...,"value":...}; dropped before initialize.
    // A failed write is logged and the game goes on; while writes keep failing (a full disk)
    // only the first failure is logged.
    void designEvent(std::string_view name, float value);
    // The event file, and where it goes when it is full.
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path rotatedPath() const;

private:
    bool open();
    void rotate();

    std::filesystem::path path_;
    int fd_ = -1;
    bool writesFailing_ = false;  // the last write failed, and was logged
};

struct AnalyticsEvent {
    std::string name;
    float value = 0.0f;
};

// The design events of an event file in order, the rotated copy's before the current file's
// when `withRotated`. Lines that are not a whole event (cut short, damaged) are skipped; a
// missing file reads as none.
std::vector<AnalyticsEvent> readAnalyticsEvents(const std::filesystem::path& file,
                                                bool withRotated = false);

}  // namespace tw
