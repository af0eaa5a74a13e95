// The browser build's openers: a new tab through window.open, and no programs started.
#include <emscripten.h>

#include "engine/platform/browser.h"
#include "engine/platform/log.h"

namespace tw {

namespace {

// 1 when a tab opened, 0 when the browser refused it (a pop-up blocker, no user gesture).
// The new tab's handle on this page is cleared at once; the page sends no referrer (its
// referrer policy). Not "noopener" in the features: with it, window.open answers null even
// when the tab opened, and a blocked tab could not be told.
// clang-format off
EM_JS(int, twOpenTab, (const char* address), {
    try {
        var tab = window.open(UTF8ToString(address), "_blank");
        if (!tab) return 0;
        try { tab.opener = null; } catch (e) {}
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

}  // namespace

bool WebUrlOpener::open(const std::string& address) {
    // The address has passed isWebAddress (openUrl): plain http or https, nothing to escape.
    if (twOpenTab(address.c_str()) != 0) return true;
    log::warn("browser: the browser did not open a new tab (a pop-up blocker?)");
    return false;
}

DesktopUrlOpener::DesktopUrlOpener(std::string program) : program_(std::move(program)) {}

DesktopUrlOpener::~DesktopUrlOpener() = default;

bool DesktopUrlOpener::open(const std::string& /*address*/) {
    log::warn("browser: no programs can be started in the browser; use WebUrlOpener");
    return false;
}

void DesktopUrlOpener::poll() {}

}  // namespace tw
