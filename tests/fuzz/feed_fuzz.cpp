// The cross-promotion feed as it arrives from the server: any body goes through the reader and
// the entry filter. Besides never crashing, every entry the filter lets through must give a
// store page address that the browser check accepts and that starts with the store's details
// address, so feed data can only ever choose which app's page opens.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/platform/web_address.h"
#include "game/core/app_config.h"
#include "game/services/icon_feed.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const std::string own(tw::config::kPackageName);
    const auto entries = tw::readIconFeed(body);
    if (!entries) return 0;
    for (const tw::IconAd& ad : *entries) {
        const std::string address = ad.storePageAddress();
        if (!tw::isShowable(ad, own)) continue;
        FUZZ_CHECK(ad.bundle_id != own, "the game's own entry is never shown");
        FUZZ_CHECK(tw::isWebAddress(address), "a shown entry's store page is a plain address");
        FUZZ_CHECK(address.starts_with(tw::config::kStoreDetailsAddress) &&
                       address.size() > tw::config::kStoreDetailsAddress.size(),
                   "a shown entry's store page is the store's details page of an app");
    }
    return 0;
}
