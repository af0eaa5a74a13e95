#include "game/services/icon_feed.h"

#include <nlohmann/json.hpp>

#include "engine/platform/json_fields.h"

namespace tw {

std::optional<std::vector<IconAd>> readIconFeed(std::string_view body) {
    std::optional<nlohmann::json> document = parseJson(body);
    if (!document || !document->is_array()) return std::nullopt;
    std::vector<IconAd> entries;
    entries.reserve(document->size());
    for (const nlohmann::json& value : *document) {
        if (value.is_object()) entries.push_back(IconAd::fromJson(value));
    }
    return entries;
}

bool isShowable(const IconAd& ad, const std::string& ownIdentifier) {
    return ad.active && ad.bundle_id != ownIdentifier && IconAd::isSafeIdentifier(ad.bundle_id);
}

}  // namespace tw
