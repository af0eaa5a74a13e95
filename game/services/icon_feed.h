// Reading the cross-promotion feed: an HTTP body holding a JSON array of flat objects, one per
// promoted app, in display order.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/services/icon_ad.h"

namespace tw {

// The entries of `body` in order: each object of the array becomes an entry (see
// IconAd::fromJson), anything else in the array (numbers, strings, arrays of those) is skipped.
// Empty when the body is not a JSON array of flat objects: not JSON, not an array, or holding
// an object or array inside an element. Reading stops at the first such container, so a
// hostile body costs at most its length; whitespace between the values does not matter. Any
// bytes are safe input.
std::optional<std::vector<IconAd>> readIconFeed(std::string_view body);

// Whether an entry may be shown: active, not this app itself (`ownIdentifier`), and with an
// identifier that can go into a store address.
bool isShowable(const IconAd& ad, const std::string& ownIdentifier);

}  // namespace tw
