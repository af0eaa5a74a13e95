/*
 * Builds each message into one prefixed line and writes it to stderr. An atomic flag gates info
 * lines alone; warnings and errors skip it.
 */
#include "engine/platform/log.h"

#include <atomic>
#include <cstdio>
#include <string>

namespace tw::log {

namespace {

std::atomic<bool> verboseOn{false};

// One fwrite per line, so lines from different threads do not interleave mid-line.
void writeLine(std::string_view prefix, std::string_view message) {
    std::string line;
    line.reserve(prefix.size() + message.size() + 1);
    line.append(prefix).append(message).push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace

void setVerbose(bool on) {
    // Relaxed order is enough, since the flag guards no other data.
    verboseOn.store(on, std::memory_order_relaxed);
}

bool verbose() {
    return verboseOn.load(std::memory_order_relaxed);
}

// The flag is tested after the caller has built its message, so costly text is better guarded with
// verbose().
void info(std::string_view message) {
    if (verbose()) writeLine("tidewatch: ", message);
}

void warn(std::string_view message) {
    writeLine("tidewatch: warning: ", message);
}

void error(std::string_view message) {
    writeLine("tidewatch: error: ", message);
}

}  // namespace tw::log
