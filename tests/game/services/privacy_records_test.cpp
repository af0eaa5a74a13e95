// What the game records about a run, for adverts and analytics, holds nothing about the child
// or the device: no user name, no home folder, no host name or machine identifier. The game
// runs as a named user with its home in a temporary folder and the default data folder (which
// lies in that home), through consent, banner, full-screen adverts and the start-up event.
#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/platform/network.h"
#include "engine/platform/settings_store.h"
#include "game/services/analytics_script.h"
#include "game/services/mob_ads_network.h"
#include "kits/ads/ads_sdk.h"
#include "kits/analytics/analytics_sdk.h"
#include "tests/support/runtime_fixture.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the life of the object, then puts back what was there.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

std::string fileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What identifies this machine: its host name and machine identifiers.
std::vector<std::string> deviceIdentifiers() {
    std::vector<std::string> found;
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) == 0 && host[0] != '\0') found.emplace_back(host);
    for (const char* file : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::string id = fileText(file);
        while (!id.empty() && (id.back() == '\n' || id.back() == ' '))
            id.pop_back();
        if (!id.empty()) found.push_back(id);
    }
    return found;
}

TEST(PrivacyRecords, AdvertAndAnalyticsRecordsHoldNoUserNameHomeOrDeviceIdentifier) {
    const TempFolder temp;
    const fs::path& home = temp.path();
    const std::string user = "qz7childplayer";
    ScopedEnv homeVar("HOME", home.c_str());
    ScopedEnv userVar("USER", user.c_str());
    ScopedEnv logNameVar("LOGNAME", user.c_str());
    ScopedEnv dataVar("TIDEWATCH_DATA_DIR", nullptr);
    ScopedEnv xdgVar("XDG_DATA_HOME", nullptr);
    setReachability(Reachability::Reachable);

    std::string adRecords;
    fs::path dataFolder;
    {
        Runtime runtime;  // the default data folder, under the home above
        dataFolder = runtime.dataFolder();
        ASSERT_EQ(dataFolder.string().rfind(home.string(), 0), 0u) << dataFolder;
        AdsSdkDef quick;
        quick.initializeSeconds = 0.1f;
        quick.loadSeconds = 0.1f;
        quick.autoCloseAfterSeconds = 0.5f;
        runtime.system<AdsSdk>().configure(quick);
        runtime.sceneList().add("menu", [](Scene& scene) {
            scene.create("ads").addComponent<MobAdsNetwork>();
            scene.create("analytics").addComponent<AnalyticsScript>();
        });
        runtime.settings().setInt("Privacy", 2);
        runtime.settings().setInt("ConsentSet", 1);
        runtime.settings().setInt("adConsentByGrownUp", 1);
        runtime.loadScene(0);
        runtime.run(2, 0.02f);
        MobAdsNetwork& ads = *MobAdsNetwork::instance;
        ads.InitializeAds();
        runtime.runFor(0.5f, 0.02f);
        ASSERT_TRUE(ads.initialized);
        ads.showBanner();
        for (int advert = 0; advert < 3; ++advert) {
            // Each full-screen advert comes three minutes after the last, as the rules allow.
            runtime.run(1, static_cast<float>(MobAdsNetwork::kSpacingSeconds));
            ads.ShowInterstitial();
            runtime.runFor(6.0f, 0.02f);
            ads.LoadInterstitial();
            runtime.runFor(0.5f, 0.02f);
        }
        AdsSdk& sdk = runtime.system<AdsSdk>();
        EXPECT_EQ(sdk.consent(), AdConsent::Given);
        for (const AdEvent& event : sdk.events()) {
            adRecords += std::to_string(static_cast<int>(event.kind)) + " " +
                         std::to_string(static_cast<int>(event.format)) + " " + event.unitId + "\n";
        }
        EXPECT_GT(sdk.events().size(), 6u);
    }
    setReachability(Reachability::Detect);

    const std::string analytics =
        fileText(dataFolder / "analytics.jsonl") + fileText(dataFolder / "analytics.jsonl.1");
    ASSERT_NE(analytics.find("\"eventName\""), std::string::npos) << analytics;
    std::vector<std::string> secrets{user, home.string(), home.filename().string(),
                                     dataFolder.string()};
    for (const std::string& id : deviceIdentifiers())
        secrets.push_back(id);
    for (const std::string& secret : secrets) {
        SCOPED_TRACE(secret);
        EXPECT_EQ(adRecords.find(secret), std::string::npos) << adRecords;
        EXPECT_EQ(analytics.find(secret), std::string::npos) << analytics;
    }
    // Each analytics line is a design event with a name and a value, and nothing else.
    for (const AnalyticsEvent& event : readAnalyticsEvents(dataFolder / "analytics.jsonl")) {
        EXPECT_EQ(event.name, "eventName");
    }
    std::size_t lines = 0;
    for (char c : analytics)
        lines += c == '\n';
    EXPECT_EQ(lines, readAnalyticsEvents(dataFolder / "analytics.jsonl", true).size());
}

}  // namespace
}  // namespace tw::test
