/*
 * Decides which addresses the feed may contact by parsing each one and looking at its scheme and
 * host. Empty host means refused, and the other checks build on that.
 */
#include "game/services/feed_addresses.h"

#include <optional>

#include "engine/platform/web_address.h"
#include "game/core/app_config.h"

#ifndef TW_FEED_URL
#define TW_FEED_URL ""
#endif

namespace tw {

std::string builtInFeedAddress() {
    return TW_FEED_URL;
}

std::string fetchableHost(std::string_view address) {
    const std::optional<WebAddressParts> parts = webAddressParts(address);
    if (!parts) return {};
    if (parts->scheme == "https") return parts->host;
    if (parts->scheme == "http" && isLoopbackHost(parts->host)) return parts->host;
    return {};
}

bool isFetchableAddress(std::string_view address) {
    return !fetchableHost(address).empty();
}

bool isIconAddressAllowed(std::string_view icon, std::string_view feedHost) {
    const std::string host = fetchableHost(icon);
    if (host.empty()) return false;
    // Hosts must match whole, so a subdomain of an allowed host is refused, and `feedHost` must be
    // in lower case as fetchableHost returns it.
    if (host == feedHost) return true;
    for (std::string_view allowed : config::kIconHosts) {
        if (host == allowed) return true;
    }
    return false;
}

}  // namespace tw
