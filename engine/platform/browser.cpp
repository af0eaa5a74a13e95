/*
 * Checks addresses and passes accepted ones to a single shared opener, which starts as a recorder
 * and is never null, so urlOpener() dereferences it unchecked.
 */
#include "engine/platform/browser.h"

#include <utility>

#include "engine/platform/log.h"
#include "engine/platform/web_address.h"

namespace tw {

namespace {

std::shared_ptr<UrlOpener>& currentOpener() {
    static std::shared_ptr<UrlOpener> opener = std::make_shared<RecordingUrlOpener>();
    return opener;
}

}  // namespace

bool RecordingUrlOpener::open(const std::string& address) {
    opened_.push_back(address);
    return true;
}

bool openUrl(std::string_view address) {
    if (!isWebAddress(address)) {
        // The address itself stays out of the log: it may hold control characters.
        log::warn("browser: refused an address that is not a plain http or https address");
        return false;
    }
    return urlOpener().open(std::string(address));
}

void setUrlOpener(std::shared_ptr<UrlOpener> opener) {
    currentOpener() = opener ? std::move(opener) : std::make_shared<RecordingUrlOpener>();
}

// The reference lasts only until setUrlOpener() replaces the opener, unless someone else still
// holds a shared_ptr to it.
UrlOpener& urlOpener() {
    return *currentOpener();
}

}  // namespace tw
