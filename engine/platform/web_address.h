// Web addresses: the one check that every address the game fetches or opens in the browser
// passes first, so that feed data can never reach a program or a protocol it was not meant for.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tw {

// True for a plain absolute http or https address: "http://" or "https://" (any letter case),
// a non-empty host right after the two slashes (not "http:///etc/passwd"), at most 4096 characters,
// and only characters that an address may hold unencoded (letters, digits and
// -._~:/?#[]@!$&()*+,;=%). Spaces, quotes, control characters and non-ASCII bytes are refused;
// percent-encode them instead.
bool isWebAddress(std::string_view address);

// The scheme and host of a web address as written: scheme "http" or "https" and the host (a
// name or IPv4 address, an IPv6 address in brackets), both in lower case, without a user part
// or port. Compare hosts as written: two addresses with the same written host reach the same
// host. Empty when `address` is not a web address (isWebAddress).
struct WebAddressParts {
    std::string scheme;
    std::string host;
};
std::optional<WebAddressParts> webAddressParts(std::string_view address);

// True for a host that names this machine as written: "localhost", 127.0.0.0/8 and [::1].
bool isLoopbackHost(std::string_view host);

namespace detail {
// True when the HTTP client's own parser reads `address` as a URL with a non-empty host:
// libcurl's on the desktop (web_address_curl.cpp), the browser's URL in the browser build
// (web_address_web.cpp).
bool parsesWithHost(const std::string& address);
}  // namespace detail

}  // namespace tw
