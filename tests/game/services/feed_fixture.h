// A cross-promotion server on 127.0.0.1 and a scene holding the feed controller, its panel and
// its icon places, with a runtime stepped in 0.02-s frames while the server works in real time.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/browser.h"
#include "engine/platform/image_decoder.h"
#include "engine/platform/network.h"
#include "engine/platform/screen.h"
#include "engine/platform/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/services/icon_ad_slot.h"
#include "game/services/network_clock.h"
#include "game/services/server_icon_ad.h"
#include "tests/engine/platform/test_images.h"
#include "tests/engine/platform/test_servers.h"
#include "tests/support/connected_fixture.h"

namespace tw::test {

struct FeedReply {
    int status = 200;
    std::string body;
};

// Serves "/feed" from a list of replies (the last one repeats), icons under "/icon/<name>.png"
// (4 × 4 PNG files), and on request a broken image, a huge one, a 404 and a request that hangs.
class FeedServer {
public:
    FeedServer()
        : http_([this](httplib::Server& routes, TestHttpServer& self) {
              // One request per connection, so that stopping never waits for an idle client.
              routes.set_keep_alive_max_count(1);
              routes.Get("/feed", [this](const httplib::Request&, httplib::Response& res) {
                  const FeedReply reply = nextReply();
                  res.status = reply.status;
                  res.set_content(reply.body, "application/json");
              });
              routes.Get(R"(/icon/(\w+)\.png)",
                         [this](const httplib::Request&, httplib::Response& res) {
                             countIcon();
                             res.set_content(encodePng(gradientImage(4, 4)), "image/png");
                         });
              routes.Get("/flaky.png", [this](const httplib::Request&, httplib::Response& res) {
                  countIcon();
                  std::lock_guard lock(mutex_);
                  if (flakyFailures_ > 0) {
                      --flakyFailures_;
                      res.status = 503;
                      return;
                  }
                  res.set_content(encodePng(gradientImage(4, 4)), "image/png");
              });
              routes.Get("/broken.png", [this](const httplib::Request&, httplib::Response& res) {
                  countIcon();
                  res.set_content(encodePng(gradientImage(4, 4)).substr(0, 30), "image/png");
              });
              routes.Get("/huge.png", [this](const httplib::Request&, httplib::Response& res) {
                  countIcon();
                  res.set_content(std::string((1 << 20) + 10, 'x'), "image/png");
              });
              routes.Get("/hang", [&self](const httplib::Request&, httplib::Response& res) {
                  self.holdUntilReleased();
                  res.set_content("[]", "application/json");
              });
          }) {}

    // Replies of "/feed", in order; the last one answers every later request.
    void answer(std::vector<FeedReply> replies) {
        std::lock_guard lock(mutex_);
        replies_ = std::move(replies);
    }
    int feedHits() {
        std::lock_guard lock(mutex_);
        return feedHits_;
    }
    int iconHits() {
        std::lock_guard lock(mutex_);
        return iconHits_;
    }
    // "/flaky.png" answers 503 this many times before it serves its icon.
    void failFlakyIcon(int times) {
        std::lock_guard lock(mutex_);
        flakyFailures_ = times;
    }
    std::string url(const std::string& path) const { return http_.url(path); }
    TestHttpServer& http() { return http_; }

private:
    FeedReply nextReply() {
        std::lock_guard lock(mutex_);
        const std::size_t at = std::min<std::size_t>(feedHits_, replies_.size() - 1);
        ++feedHits_;
        return replies_.empty() ? FeedReply{404, ""} : replies_[at];
    }
    void countIcon() {
        std::lock_guard lock(mutex_);
        ++iconHits_;
    }

    std::mutex mutex_;
    std::vector<FeedReply> replies_;
    int feedHits_ = 0;
    int iconHits_ = 0;
    int flakyFailures_ = 0;
    TestHttpServer http_;  // last: its thread stops before the rest goes
};

// One feed entry as the server writes it.
inline std::string feedEntry(int id, const std::string& bundle, bool active,
                             const std::string& imageLink) {
    return R"({"id":)" + std::to_string(id) + R"(,"bundle_id":")" + bundle +
           R"(","image_url":"","active":)" + (active ? "true" : "false") + R"(,"image_link":")" +
           imageLink + R"(","hit_link":""})";
}

class FeedTest : public ConnectedTest {
protected:
    FeedTest() {
        screen::setSize(1280, 720);
        runtime_.settings().setInt("Privacy", 2);  // the player accepted the privacy policy
        // The network's waits follow the run's real time here, so that the timelines below
        // read in the run's seconds; a test that wants another clock sets its own.
        setNetworkClock([this] { return runtime_.time().realtimeExact(); });
    }
    ~FeedTest() override { setNetworkClock(nullptr); }

    std::string icon(const std::string& name) { return server_.url("/icon/" + name + ".png"); }
    // An entry of an app "com.maker.<name>" whose icon the server has.
    std::string app(int id, const std::string& name) {
        return feedEntry(id, "com.maker." + name, true, icon(name));
    }
    // Answers "/feed" with an array of `entries` and builds the controller with `places` icon
    // places named "place0", "place1", ... side by side on its canvas.
    void startFeed(const std::vector<std::string>& entries, int places = 3) {
        std::string body = "[";
        for (std::size_t i = 0; i < entries.size(); ++i)
            body += (i ? "," : "") + entries[i];
        server_.answer({{200, body + "]"}});
        build(places);
    }
    void build(int places, const std::string& path = "/feed") {
        scene().build([&](Scene&) { buildController(places, path); });
    }
    void buildController(int places, const std::string& path) {
        GameObject& root = scene().create("ServerAds");
        root.addComponent<ui::Canvas>();
        GameObject& panel = scene().create({.name = "AdsPanel", .parent = &root});
        GameObject& moreGames = scene().create({.name = "moreGames", .parent = &root});
        auto& controller = root.addComponent<ServerIconAD>();
        controller.fetchURL = feedAddress_ ? *feedAddress_ : server_.url(path);
        controller.AdsPanel = panel;
        controller.moreGamesButton = moreGames;
        controller.requestLimits.connectTimeoutMs = 300;
        controller.requestLimits.totalTimeoutMs = 300;
        for (int i = 0; i < places; ++i) {
            GameObject& place =
                scene().create({.name = "place" + std::to_string(i), .parent = &panel});
            auto& rect = place.addComponent<ui::RectTransform>();
            rect.setAnchoredPosition({-450.0f + 150.0f * static_cast<float>(i), 0.0f});
            place.addComponent<ui::Image>();
            place.addComponent<ui::Button>();
            place.addComponent<IconAdSlot>().indexOfAd = i;
            controller.iconsPlacements.push_back(place);
        }
        controller_ = controller;
    }

    // Steps frames, letting the server work between them, until `done` or `seconds` of game
    // time have passed; true when `done`. The default leaves a slow machine a few seconds of
    // real time for the transfers.
    bool runUntil(const std::function<bool()>& done, float seconds = 60.0f) {
        for (int frame = 0; frame * 0.02f < seconds; ++frame) {
            if (done()) return true;
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // Steps `seconds` of game time with the same pauses.
    void wait(float seconds) {
        runUntil([] { return false; }, seconds);
    }

    ServerIconAD& controller() { return *controller_; }
    IconAdSlot& slot(int i) {
        return *runtime_.findObjectsOfType<IconAdSlot>(true).at(static_cast<std::size_t>(i));
    }
    GameObject& place(int i) { return slot(i).gameObject(); }
    bool showing(int i) {
        auto* image = place(i).getComponent<ui::Image>();
        return slot(i).showingAd && image->enabled() && image->sprite != nullptr;
    }
    std::vector<std::string> shownBundles() {
        std::vector<std::string> out;
        for (const auto& ad : controller().fetchedAds)
            out.push_back(ad->bundle_id);
        return out;
    }

    FeedServer server_;
    Ref<ServerIconAD> controller_;
    // Set before build: the feed's address, instead of the server's "/feed".
    std::optional<std::string> feedAddress_;
};

}  // namespace tw::test
