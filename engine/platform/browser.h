// Opening web pages in the desktop's browser (the privacy policy, store pages). Every address
// goes through openUrl, which lets only plain http and https addresses through to the opener
// in use. Until the front end installs a DesktopUrlOpener, the opener is a recorder that starts
// nothing, so tests and headless runs never launch a browser.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

// Hands a checked address to whatever shows it.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Shows `address`, which isWebAddress() has accepted; true when the hand-over worked.
    virtual bool open(const std::string& address) = 0;
    // Per-frame upkeep, e.g. collecting finished helper processes. Never blocks.
    virtual void poll() {}
};

// Remembers each address instead of opening it: for tests and headless runs.
class RecordingUrlOpener : public UrlOpener {
public:
    bool open(const std::string& address) override;
    // Every address handed over, oldest first.
    const std::vector<std::string>& opened() const { return opened_; }
    void clear() { opened_.clear(); }

private:
    std::vector<std::string> opened_;
};

// Starts `program address` (xdg-open by default, found on PATH) with an argument vector, never
// through a shell, and collects each finished process in a later poll(), so none is left as a
// zombie. Processes still running when the opener goes are collected by the system at exit.
// In the browser build there are no processes: it starts nothing and open() fails (logged).
class DesktopUrlOpener : public UrlOpener {
public:
    explicit DesktopUrlOpener(std::string program = "xdg-open");
    ~DesktopUrlOpener() override;
    DesktopUrlOpener(const DesktopUrlOpener&) = delete;
    DesktopUrlOpener& operator=(const DesktopUrlOpener&) = delete;

    // False (and a warning in the log) when the program cannot be started.
    bool open(const std::string& address) override;
    void poll() override;
    // Started processes not collected yet.
    std::size_t runningCount() const { return running_.size(); }

private:
    std::string program_;
    std::vector<pid_t> running_;
};

// The browser build's opener: the page opens the address in a new tab with window.open, with no
// way back to the game's page (the tab's opener cleared; the page sends no referrer). False
// (logged) when the browser blocked the new tab. Only in the browser build.
class WebUrlOpener : public UrlOpener {
public:
    bool open(const std::string& address) override;
};

// Opens `address` with the current opener when isWebAddress() accepts it; refuses anything else
// (javascript:, file:, no host, spaces, quotes, control characters) with a warning in the log.
// True when the address was handed over.
bool openUrl(std::string_view address);

// The opener openUrl uses; null puts back a fresh RecordingUrlOpener.
void setUrlOpener(std::shared_ptr<UrlOpener> opener);
UrlOpener& urlOpener();

}  // namespace tw
