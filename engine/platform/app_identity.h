// The application's identifier (its package name, "com.tidewatch.game"), which services compare
// with the identifiers of other apps and use in store addresses.
#pragma once

#include <string>
#include <string_view>

namespace tw {

// The configured identifier; "com.tidewatch.game" until set.
const std::string& appIdentifier();

// `identifier` must be a package name: dot-separated parts of letters, digits and '_', no empty
// part (so it can go into an address as it is).
void setAppIdentifier(std::string_view identifier);

}  // namespace tw
