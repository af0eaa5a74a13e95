#include "kits/analytics/analytics_sdk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/runtime.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/log.h"

namespace tw {

namespace {

// Writes all of `text` at the end of the file; empty when it went, else why not. A write cut
// short (the disk filled in the middle of it) goes on with the rest, so the failure said is
// the system's own for the write that could not go on, not whatever errno held before.
std::string appendAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return std::strerror(errno);
        if (written == 0) return "nothing could be written";
        done += static_cast<std::size_t>(written);
    }
    return {};
}

// The file's size, and whether its last byte ends a line (an empty file does).
bool endsWithNewline(int fd, off_t& size) {
    struct stat info {};
    if (fstat(fd, &info) != 0) return false;
    size = info.st_size;
    if (size == 0) return true;
    char last = 0;
    return pread(fd, &last, 1, size - 1) == 1 && last == '\n';
}

}  // namespace

AnalyticsSdk::AnalyticsSdk(Runtime& runtime) : path_(runtime.dataFolder() / "analytics.jsonl") {}

AnalyticsSdk::~AnalyticsSdk() {
    if (fd_ >= 0) ::close(fd_);
}

std::filesystem::path AnalyticsSdk::rotatedPath() const {
    std::filesystem::path rotated = path_;
    rotated += ".1";
    return rotated;
}

void AnalyticsSdk::initialize() {
    if (fd_ >= 0) return;
    // A refused or read-only data folder is said to the player once, by the settings store;
    // the events just stay unrecorded.
    if (std::string refused = dataFolderRefusal(path_.parent_path()); !refused.empty()) {
        log::info("analytics: " + refused + "; events are not recorded");
        return;
    }
    if (!ensureFolder(path_.parent_path())) {
        log::info("analytics: cannot make the folder of " + path_.string() +
                  "; events are not recorded");
        return;
    }
    open();
}

bool AnalyticsSdk::open() {
    // O_APPEND: every write lands at the end, whatever else appended in between. Read access
    // lets a new event look at the last byte. Never through a link: a link planted under the
    // file's name fails instead of getting the line.
    fd_ = openDataFile(path_, O_RDWR | O_APPEND | O_CREAT);
    if (fd_ < 0) {
        const int error = errno;
        const std::string why = error == ELOOP
                                    ? "it is a link, and the game never writes through one"
                                    : std::strerror(error);
        const std::string line =
            "analytics: cannot open " + path_.string() + " (" + why + "); events are not recorded";
        if (error == EACCES || error == EPERM || error == EROFS || error == ENAMETOOLONG) {
            log::info(line);
        } else {
            log::error(line);
        }
        return false;
    }
    return true;
}

void AnalyticsSdk::rotate() {
    ::close(fd_);
    fd_ = -1;
    std::error_code ec;
    std::filesystem::rename(path_, rotatedPath(), ec);
    if (ec) log::error("analytics: cannot move " + path_.string() + " aside: " + ec.message());
    // Without the move the file starts over, so it never grows past the cap.
    if (open() && ec && ::ftruncate(fd_, 0) != 0) {
        log::error("analytics: cannot empty " + path_.string());
    }
}

void AnalyticsSdk::designEvent(std::string_view name, float value) {
    if (fd_ < 0) {
        log::info("analytics: event before initialisation dropped");
        return;
    }
    nlohmann::json event = {{"event", "design"}, {"name", std::string(name)}, {"value", value}};
    // dump() escapes control characters, so one event is always one line.
    std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
    off_t size = 0;
    const bool whole = endsWithNewline(fd_, size);
    if (static_cast<std::size_t>(size) + line.size() + 1 > maxFileBytes && size > 0) {
        rotate();
        if (fd_ < 0) return;
    } else if (!whole) {
        line.insert(line.begin(), '\n');  // ends the line a cut-off write left open
    }
    // A full disk fails every event: the first failure is logged, the rest only once a write
    // has worked in between.
    if (const std::string failed = appendAll(fd_, line); !failed.empty()) {
        if (!writesFailing_) {
            log::error("analytics: writing to " + path_.string() + " failed: " + failed +
                       "; further failures go unreported until a write works again");
        }
        writesFailing_ = true;
    } else if (writesFailing_) {
        writesFailing_ = false;
        log::info("analytics: writing to " + path_.string() + " works again");
    }
}

std::vector<AnalyticsEvent> readAnalyticsEvents(const std::filesystem::path& file,
                                                bool withRotated) {
    std::vector<AnalyticsEvent> events;
    auto readOne = [&](const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        for (std::string line; std::getline(in, line);) {
            nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
            if (!event.is_object()) continue;
            const auto kind = event.find("event");
            const auto name = event.find("name");
            const auto number = event.find("value");
            if (kind == event.end() || *kind != "design" || name == event.end() ||
                !name->is_string() || number == event.end() || !number->is_number()) {
                continue;
            }
            events.push_back({name->get<std::string>(), number->get<float>()});
        }
    };
    if (withRotated) {
        std::filesystem::path rotated = file;
        rotated += ".1";
        readOne(rotated);
    }
    readOne(file);
    return events;
}

}  // namespace tw
