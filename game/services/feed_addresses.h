// The addresses the cross-promotion feed may contact, and the one it is built with.
#pragma once

#include <string>
#include <string_view>

namespace tw {

// The feed address built into the game: the CMake option TW_FEED_URL, empty by default (then
// the game contacts no feed server unless a run is given --feed-url).
std::string builtInFeedAddress();

// Whether the feed may fetch `address` at all: a web address (isWebAddress) over https, or
// over plain http to this machine only (a test server on a loopback address).
bool isFetchableAddress(std::string_view address);

// The host of a fetchable address (lower case), or empty.
std::string fetchableHost(std::string_view address);

// Whether an icon at `icon` may be fetched for a feed served from `feedHost`: fetchable, and
// from that same host or one of config::kIconHosts.
bool isIconAddressAllowed(std::string_view icon, std::string_view feedHost);

}  // namespace tw
