// Web addresses: the one check that every address the game fetches or opens in the browser
// passes first, so that feed data can never reach a program or a protocol it was not meant for.
#pragma once

#include <string>
#include <string_view>

namespace tw {

// True for a plain absolute http or https address: "http://" or "https://" (any letter case),
// a non-empty host right after the two slashes (not "http:///etc/passwd"), at most 4096 characters,
// and only characters that an address may hold unencoded (letters, digits and
// -._~:/?#[]@!$&()*+,;=%). Spaces, quotes, control characters and non-ASCII bytes are refused;
// percent-encode them instead.
bool isWebAddress(std::string_view address);

namespace detail {
// True when the HTTP client's own parser reads `address` as a URL with a non-empty host:
// libcurl's on the desktop (web_address_curl.cpp), the browser's URL in the browser build
// (web_address_web.cpp).
bool parsesWithHost(const std::string& address);
}  // namespace detail

}  // namespace tw
