// The build-time configuration of this app, in one place: its identity, the advert units and
// the pages it opens. Change these per build; nothing else in the code holds them.
#pragma once

#include <array>
#include <string_view>

namespace tw::config {

// The app's package name on the store, which is also its application identifier on the
// device: the start-up code hands it to setAppIdentifier (engine/platform/app_identity.h), and
// the cross-promotion feed drops the entry that carries it.
inline constexpr std::string_view kPackageName = "com.tidewatch.game";

// Advert units: one banner, and interstitials taken in turn.
inline constexpr std::string_view kBannerUnitId = "tidewatch-banner-1";
inline constexpr std::array<std::string_view, 3> kInterstitialUnitIds = {
    "tidewatch-interstitial-1", "tidewatch-interstitial-2", "tidewatch-interstitial-3"};

// Pages opened in the browser. A store page is the details address followed by a package
// name or a promoted app's identifier.
inline constexpr std::string_view kStoreDetailsAddress =
    "https://play.google.com/store/apps/details?id=";
inline constexpr std::string_view kPrivacyPageAddress = "https://tidewatch.example/privacy";

// The cross-promotion feed of the maker's other games is set per build (the CMake option
// TW_FEED_URL, see game/services/feed_addresses.h) or per run (--feed-url); without one the
// game contacts no server. Its icons come from the feed's own host, or from these hosts (a
// content delivery network, say), over https.
inline constexpr std::array<std::string_view, 0> kIconHosts{};

}  // namespace tw::config
