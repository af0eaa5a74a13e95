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
// IconAd::fromJson), anything else in the array (numbers, strings, arrays) is skipped, and so
// is a field of an entry that holds an object or an array (a field the feed has grown; a known
// field holding one keeps its default). Empty when the body is not a JSON array, or when what
// it skips is nested more than 8 levels below an entry or counts more than 10000 values:
// reading stops there, so a hostile body costs at most its length; whitespace between the
// values does not matter. Any bytes are safe input.
std::optional<std::vector<IconAd>> readIconFeed(std::string_view body);

// Whether an entry may be shown: active, not this app itself (`ownIdentifier`), and with an
// identifier that can go into a store address.
bool isShowable(const IconAd& ad, const std::string& ownIdentifier);

}  // namespace tw
