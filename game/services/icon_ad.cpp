/*
 * Turns feed objects into entries and an entry into a store link. The identifier is checked when
 * the address is built, so CallIcon() needs just one test, for an empty address, before it hands
 * the link to the grown-up gate.
 */
#include "game/services/icon_ad.h"

#include <nlohmann/json.hpp>

#include "engine/platform/json_fields.h"
#include "engine/platform/log.h"
#include "game/core/app_config.h"
#include "game/services/grown_up_gate.h"

namespace tw {

std::optional<IconAd> IconAd::CreateIconFromJSON(std::string_view jsonString) {
    std::optional<nlohmann::json> object = parseJsonObject(jsonString);
    if (!object) return std::nullopt;
    return fromJson(*object);
}

IconAd IconAd::fromJson(const nlohmann::json& object) {
    IconAd ad;
    readField(object, "id", ad.id);
    readField(object, "bundle_id", ad.bundle_id);
    readField(object, "image_url", ad.image_url);
    readField(object, "active", ad.active);
    readField(object, "image_link", ad.image_link);
    readField(object, "hit_link", ad.hit_link);
    return ad;
}

// Plain ASCII ranges keep the result independent of the locale. "com.example.app_2" passes, while
// "app&x=1", "a/b" and "my-app" fail, so an identifier can't add a path or a query to the address.
bool IconAd::isSafeIdentifier(std::string_view identifier) {
    if (identifier.empty()) return false;
    for (char c : identifier) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != '.' && c != '_') return false;
    }
    return true;
}

std::string IconAd::storePageAddress() const {
    if (!isSafeIdentifier(bundle_id)) return {};
    return std::string(config::kStoreDetailsAddress) + bundle_id;
}

void IconAd::CallIcon() const {
    const std::string address = storePageAddress();
    if (address.empty()) {
        log::warn("a promoted app without a usable identifier was not opened");
        return;
    }
    openLinkThroughGate(address);
}

}  // namespace tw
