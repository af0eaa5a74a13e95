/*
 * Drives ServerIconAD through a whole feed fetch against a scripted local server and checks what
 * the player would see. A test sets the replies, builds a controller with a number of icon places,
 * then steps the runtime until a condition holds. Data goes from the feed body to fetchedAds, from
 * there to an icon download, and at last to the slot that polls for the finished sprite. Hit
 * counts on the server show what was really asked for, so many tests wait a while longer before
 * counting. Replies, the feed address, reachability and the gate setting are put in place before
 * the controller is built.
 */
#include "game/services/server_icon_ad.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/ui/ui_driver.h"
#include "game/services/mob_ads_network.h"
#include "game/services/scale_icons.h"
#include "game/services/web_requests.h"
#include "kits/ads/ads_sdk.h"
#include "tests/game/services/feed_fixture.h"
#include "tests/game/services/gate_driver.h"

namespace tw::test {
namespace {

// Ends in the id parameter, so a test appends a bundle identifier to get the complete address it
// expects the opener to have recorded.
const std::string kStore = "https://play.google.com/store/apps/details?id=";

// An empty array is a good answer: adsFetched turns true with nothing in fetchedAds. That sets it
// apart from a refused body, which leaves adsFetched false.
TEST_F(FeedTest, AnEmptyListHidesThePanel) {
    startFeed({});
    ASSERT_TRUE(runUntil([&] { return controller().adsFetched; }));
    EXPECT_TRUE(controller().fetchedAds.empty());
    EXPECT_FALSE(controller().AdsPanel->activeSelf());
    controller().MoreGamesClicked();  // keeps it hidden, and the open button as it was
    EXPECT_FALSE(controller().AdsPanel->activeSelf());
    EXPECT_TRUE(controller().moreGamesButton->activeSelf());
}

// Follows one entry from feed to browser. With three places and one entry, only place 0 becomes
// active; the spare places stay hidden instead of showing an empty frame.
TEST_F(FeedTest, OneEntryShowsItsIconAndOpensItsStorePage) {
    setGrownUpGateOn(false);  // the link opens at once
    startFeed({app(1, "boats")});
    EXPECT_FALSE(place(0).activeSelf());  // hidden until the feed is read
    ASSERT_TRUE(runUntil([&] { return showing(0); }));
    EXPECT_EQ(shownBundles(), std::vector<std::string>{"com.maker.boats"});
    EXPECT_TRUE(place(0).activeSelf());
    EXPECT_FALSE(place(1).activeSelf());
    EXPECT_FALSE(place(2).activeSelf());
    // The served icon is 4 × 4 pixels at four bytes each, so the sprite holds 64 bytes. The last
    // check compares contents, not addresses, so it holds whether the sprite shares the texture's
    // pixels or copies them.
    const ui::SpriteRef& sprite = place(0).getComponent<ui::Image>()->sprite;
    EXPECT_EQ(sprite->width, 4);
    EXPECT_EQ(sprite->height, 4);
    EXPECT_EQ(sprite->pixels->size(), 4u * 4u * 4u);
    EXPECT_EQ(*sprite->pixels, controller().fetchedAds[0]->myTexture->pixels);

    // The panel and the button that opens it swap places: opening hides the button and cancelling
    // brings it back. Both are checked after each step so that the player can't be left with
    // neither.
    controller().MoreGamesClicked();
    EXPECT_TRUE(controller().AdsPanel->activeSelf());
    EXPECT_FALSE(controller().moreGamesButton->activeSelf());
    ASSERT_TRUE(ui::pressButton(runtime_, "place0"));
    EXPECT_EQ(opener_->opened(), std::vector<std::string>{kStore + "com.maker.boats"});
    controller().CancelMoreGames();
    EXPECT_FALSE(controller().AdsPanel->activeSelf());
    EXPECT_TRUE(controller().moreGamesButton->activeSelf());
}

// With the gate left on, a tap leads to the question first and the opener stays empty until a
// right answer. A wrong answer closes the gate and drops the link.
TEST_F(FeedTest, TappingAnIconAsksAGrownUpBeforeTheStorePageOpens) {
    startFeed({app(1, "boats")});
    ASSERT_TRUE(runUntil([&] { return showing(0); }));
    controller().MoreGamesClicked();
    ASSERT_TRUE(ui::pressButton(runtime_, "place0"));
    ASSERT_TRUE(gateShowing());
    EXPECT_TRUE(opener_->opened().empty());
    ASSERT_TRUE(ui::pressButton(runtime_, "place0"));  // the gate covers the panel
    answerGateWrongly(runtime_);
    EXPECT_FALSE(gateShowing());
    EXPECT_TRUE(opener_->opened().empty());

    // The next tap comes after waitOutGate, since the wrong answer has just closed the gate. The
    // opener's list must then hold exactly one address, which shows that neither of the two
    // earlier taps was kept and opened late.
    waitOutGate(runtime_);
    ASSERT_TRUE(ui::pressButton(runtime_, "place0"));
    ASSERT_TRUE(gateShowing());
    answerGate(runtime_);
    EXPECT_EQ(opener_->opened(), std::vector<std::string>{kStore + "com.maker.boats"});
    // Leaving for the store doesn't close the panel, so the player comes back to it.
    EXPECT_TRUE(controller().AdsPanel->activeSelf());
}

// The controller and the advert service meet here: opening the panel hides the banner and
// cancelling shows it. The service has to be initialised for this, because showBanner does nothing
// before that.
TEST_F(FeedTest, ThePanelHidesTheBannerWhileItIsOpen) {
    MobAdsNetwork& ads = scene().create("ads").addComponent<MobAdsNetwork>();
    ads.InitializeAds();
    startFeed({app(1, "boats")});
    ASSERT_TRUE(runUntil([&] { return ads.initialized && showing(0); }));
    AdsSdk& sdk = runtime_.system<AdsSdk>();
    // Initialisation and the banner's load finish at different times, so the load is awaited
    // separately. Without it, an invisible banner could merely be one that hadn't arrived.
    ASSERT_TRUE(runUntil([&] { return sdk.bannerLoaded(); }));
    EXPECT_FALSE(sdk.bannerVisible());  // nobody asked for it yet
    controller().MoreGamesClicked();
    EXPECT_FALSE(sdk.bannerVisible());
    controller().CancelMoreGames();  // shows the banner whether or not the scene had one
    EXPECT_TRUE(sdk.bannerVisible());
    controller().MoreGamesClicked();
    EXPECT_FALSE(sdk.bannerVisible());
}

// Entry 1 is this app itself and entry 3 is inactive. Both are dropped before places are given
// out, so entries 2 and 4 close up into places 0 and 1 and leave no gap.
TEST_F(FeedTest, ThisAppAndInactiveEntriesNeverShow) {
    startFeed({feedEntry(1, "com.tidewatch.game", true, icon("own")), app(2, "boats"),
               feedEntry(3, "com.maker.old", false, icon("old")), app(4, "planes")});
    ASSERT_TRUE(runUntil([&] { return showing(0) && showing(1); }));
    EXPECT_EQ(shownBundles(), (std::vector<std::string>{"com.maker.boats", "com.maker.planes"}));
    EXPECT_FALSE(place(2).activeSelf());
    EXPECT_EQ(server_.iconHits(), 2);  // dropped entries download nothing
}

// Five entries meet three places. The list keeps all five, but the downloads follow the places, so
// entries at index 3 and 4 never become ready.
TEST_F(FeedTest, EntriesBeyondThePlacesAreListedButDownloadNothing) {
    startFeed({app(1, "a"), app(2, "b"), app(3, "c"), app(4, "d"), app(5, "e")}, 3);
    ASSERT_TRUE(runUntil([&] { return showing(0) && showing(1) && showing(2); }));
    // Gives a surplus download time to reach the server; counting as soon as the third icon shows
    // could miss one that was on its way.
    wait(1.0f);
    EXPECT_EQ(shownBundles(), (std::vector<std::string>{"com.maker.a", "com.maker.b", "com.maker.c",
                                                        "com.maker.d", "com.maker.e"}));
    EXPECT_EQ(server_.iconHits(), 3);
    EXPECT_FALSE(controller().fetchedAds[3]->ready);
    EXPECT_FALSE(controller().fetchedAds[4]->ready);
    // Slots are made per place, not per entry: three here for five entries.
    EXPECT_EQ(runtime_.findObjectsOfType<IconAdSlot>().size(), 3u);
}

TEST_F(FeedTest, AFeedOfFourHundredEntriesFetchesOnlyTheIconsItCanShow) {
    // The feed that once took 1.6 GB and a 971 ms frame: every entry's icon was fetched.
    std::vector<std::string> entries;
    for (int id = 1; id <= 400; ++id)
        entries.push_back(app(id, "app" + std::to_string(id)));
    startFeed(entries, 3);
    ASSERT_TRUE(runUntil([&] { return showing(0) && showing(1) && showing(2); }));
    // The extra two seconds let late requests surface. An active count of zero afterwards means
    // nothing is still in flight or queued up behind the three icons.
    wait(2.0f);
    EXPECT_EQ(controller().fetchedAds.size(), 400u);
    EXPECT_EQ(controller().fetchedAds[399]->bundle_id, "com.maker.app400");
    EXPECT_EQ(server_.iconHits(), 3);
    EXPECT_EQ(webRequests().client().activeCount(), 0u);
}

TEST_F(FeedTest, ANestedBodyIsRefusedAndEndsTheFetch) {
    // 1 MiB of nesting once took a 96 ms frame to parse; it is refused at its third byte.
    const std::size_t half = (1 << 20) / 2 - 1;
    // Each half is 524,287 brackets, so the body is 1,048,574 bytes, two short of 1 MiB. It
    // therefore stays within the size limit, and it is the nesting that gets it refused.
    server_.answer({{200, std::string(half, '[') + std::string(half, ']')}});
    build(3);
    ASSERT_TRUE(runUntil([&] { return server_.feedHits() >= 1; }));
    // Three seconds outlast the first back-off of 1 s, so a retry would show up as a second hit. A
    // malformed body, unlike a failed request, is final.
    wait(3.0f);
    EXPECT_EQ(server_.feedHits(), 1);
    EXPECT_FALSE(controller().adsFetched);
    EXPECT_TRUE(controller().fetchedAds.empty());
    EXPECT_FALSE(place(0).activeSelf());
}

// Splitting the array into entries must cope with white space on either side of a comma: here a
// space before one, and a newline before and a tab after the other.
TEST_F(FeedTest, APrettyPrintedArrayKeepsEveryEntry) {
    server_.answer(
        {{200, "[\n  " + app(1, "a") + " ,\n  " + app(2, "b") + "\n,\t" + app(3, "c") + "\n]\n"}});
    build(3);
    ASSERT_TRUE(runUntil([&] { return showing(0) && showing(1) && showing(2); }));
    EXPECT_EQ(shownBundles(),
              (std::vector<std::string>{"com.maker.a", "com.maker.b", "com.maker.c"}));
}

// One way for the first fetch to fail. The name becomes the end of the test's name, so it holds
// letters and digits only, as GoogleTest requires.
struct RetryCase {
    const char* name;
    FeedReply failure;
};

// Joins the feed fixture to the parameter, so every failure runs through the same test body.
class FeedRetryTest : public FeedTest, public ::testing::WithParamInterface<RetryCase> {};

// The first reply is the failure under test and the second is good, so exactly two hits are
// expected however the first one failed.
TEST_P(FeedRetryTest, AFailedFetchIsRepeatedAfterTheWait) {
    server_.answer({GetParam().failure, {200, "[" + app(1, "boats") + "]"}});
    build(1);
    ASSERT_TRUE(runUntil([&] { return server_.feedHits() >= 1; }));
    // Read on the first frame that sees the hit, which can be slightly after the request went out.
    // The lower bound of 0.98 s instead of 1 s leaves room for that.
    const float sentAt = runtime_.time().time();
    ASSERT_TRUE(runUntil([&] { return server_.feedHits() >= 2; }));
    EXPECT_GE(runtime_.time().time() - sentAt, 0.98f);  // waited its back-off, 1 s
    // The server back-off starts at 1 and grows by one per failure, so after a single failure the
    // next wait would be 2 s.
    EXPECT_EQ(controller().serverRetryWait(), 2);
    EXPECT_EQ(controller().waitTime, 1);  // the slots' polling is not slowed
    ASSERT_TRUE(runUntil([&] { return showing(0); }));
    EXPECT_EQ(server_.feedHits(), 2);
    // Longer than the 2 s the next back-off would take, so a needless third fetch would be
    // counted.
    wait(5.0f);
    EXPECT_EQ(server_.feedHits(), 2);  // fetched once the answer was good
}

// The 500 reply carries a valid empty array, so the status alone must make it fail. A 204 fails
// although it is a success code. The last body is 1,048,577 spaces, one byte over 1 MiB.
INSTANTIATE_TEST_SUITE_P(
    Failures, FeedRetryTest,
    ::testing::Values(RetryCase{"status500", {500, "[]"}}, RetryCase{"status204", {204, ""}},
                      RetryCase{"status404", {404, "not here"}},
                      RetryCase{"bodyOver1MiB", {200, std::string((1 << 20) + 1, ' ')}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(FeedTest, ServerErrorsBackOffWithoutSlowingTheIcons) {
    // Four failures: the fetch waits 1, 2, 3 and 4 s, and the icons still show within the
    // slots' one-second poll once the feed has been read.
    server_.answer(
        {{500, ""}, {503, ""}, {500, ""}, {502, ""}, {200, "[" + app(1, "boats") + "]"}});
    build(1);
    // The limit is raised to 30 s because the back-offs alone add up to 10 s before the fifth
    // request.
    ASSERT_TRUE(runUntil([&] { return server_.feedHits() >= 5; }, 30.0f));
    EXPECT_GE(runtime_.time().time(), 1.0f + 2.0f + 3.0f + 4.0f - 0.1f);
    // One to start with plus four failures gives 5. The slots' waitTime is a separate counter and
    // stays at 1; were they one value, the icon could take up to 5 s to appear.
    EXPECT_EQ(controller().serverRetryWait(), 5);
    EXPECT_EQ(controller().waitTime, 1);
    ASSERT_TRUE(runUntil(
        [&] { return controller().fetchedAds.size() == 1 && controller().fetchedAds[0]->ready; }));
    // Measured from the moment the icon is ready, not from the fetch. The slot may have polled
    // just before, so it can need a full second, plus a little for the frame it falls in.
    const float readyAt = runtime_.time().time();
    ASSERT_TRUE(runUntil([&] { return showing(0); }));
    EXPECT_LE(runtime_.time().time() - readyAt, 1.05f);
}

// This path accepts the request but gives no answer. The retry wait reaching 2 is the sign that
// the timeout was counted as a failure like any other, and adsFetched stays false.
TEST_F(FeedTest, AHangingServerTimesOutAndIsAskedAgainLater) {
    build(1, "/hang");
    ASSERT_TRUE(runUntil([&] { return controller().serverRetryWait() >= 2; }));
    EXPECT_EQ(controller().waitTime, 1);
    EXPECT_FALSE(controller().adsFetched);
    EXPECT_FALSE(place(0).activeSelf());
    EXPECT_GE(controller().feedRequests(), 1);
}

// Neither text that isn't JSON nor a lone object counts as a list. The server did answer, so
// asking again would bring the same body, and the controller gives up for this run.
TEST_F(FeedTest, ABodyThatIsNotAnArrayEndsTheFetchForThisRun) {
    for (const char* body : {"garbage", R"({"bundle_id":"com.maker.boats"})"}) {
        SCOPED_TRACE(body);
        server_.answer({{200, body}});
        // Hits add up across both rounds of the loop, so each round counts from its own starting
        // point.
        const int before = server_.feedHits();
        // The first round finds nothing to remove. In the second, the earlier controller is
        // destroyed and a frame passes before the next is built, as there is one controller per
        // run.
        if (GameObject* old = runtime_.find("ServerAds")) {
            destroy(*old);
            frames(1);
        }
        build(2);
        ASSERT_TRUE(runUntil([&] { return server_.feedHits() > before; }));
        wait(15.0f);
        EXPECT_EQ(server_.feedHits(), before + 1);  // no further fetch
        EXPECT_FALSE(controller().adsFetched);
        EXPECT_TRUE(controller().fetchedAds.empty());
        EXPECT_FALSE(place(0).activeSelf());
        EXPECT_EQ(server_.iconHits(), 0);
    }
}

// Offline waits are counted in waitTime, not in serverRetryWait, and no request is made. The table
// looks just before and just after each change, so a step that comes early or late is caught.
TEST_F(FeedTest, AnUnreachableDeviceWaitsLongerEachTime) {
    setReachability(Reachability::Unreachable);
    startFeed({app(1, "boats")});
    // Waits of 1, 2, 3, 4 s: waitTime grows at 1, 3, 6 and 10 s.
    const std::pair<float, int> timeline[] = {{0.9f, 1}, {1.1f, 2}, {2.9f, 2}, {3.1f, 3},
                                              {5.9f, 3}, {6.1f, 4}, {9.9f, 4}, {10.1f, 5}};
    for (auto [at, expected] : timeline) {
        // Runs just the stretch up to the next point: from 0.9 s to 1.1 s that is 0.2 s, in steps
        // of 0.02 s. The points must therefore rise.
        runtime_.runFor(at - runtime_.time().time(), 0.02f);
        EXPECT_EQ(controller().waitTime, expected) << "at " << at << " s";
    }
    EXPECT_EQ(server_.feedHits(), 0);
    setReachability(Reachability::Reachable);
    ASSERT_TRUE(runUntil([&] { return showing(0); }));
    EXPECT_EQ(server_.feedHits(), 1);
    // The connection comes back just after 10 s, but the wait then under way began at 10 s and
    // lasts 5 s. It isn't cut short, so the request goes out at about 15 s.
    EXPECT_GE(runtime_.time().time(), 15.0f);  // asked at the end of the 5-s wait
}

// The wait reaches 10 after 1 + 2 + … + 9 = 45 s. The remaining 75 s hold several more waits, so
// growth past the limit would show.
TEST_F(FeedTest, TheOfflineWaitStopsGrowingAtTenSeconds) {
    setReachability(Reachability::Unreachable);
    startFeed({});
    runtime_.runFor(120.0f, 0.1f);
    EXPECT_EQ(controller().waitTime, 10);
}

// Three entries that can't be shown sit between two good ones. Each slot depends on its own icon
// alone, so places 0 and 4 fill while the middle three go on waiting.
TEST_F(FeedTest, ABrokenIconLeavesOnlyItsSlotPolling) {
    startFeed({app(1, "a"), feedEntry(2, "com.maker.broken", true, server_.url("/broken.png")),
               feedEntry(3, "com.maker.huge", true, server_.url("/huge.png")),
               feedEntry(4, "com.maker.gone", true, server_.url("/nothing.png")), app(5, "e")},
              5);
    ASSERT_TRUE(runUntil([&] { return showing(0) && showing(4) && server_.iconHits() == 4; }));
    wait(3.0f);
    // An active place and a shown icon are two states: the place turns active once it has an
    // entry, and the icon follows when ready is set.
    for (int i : {1, 2, 3}) {
        EXPECT_TRUE(place(i).activeSelf()) << i;
        EXPECT_FALSE(showing(i)) << i;
        EXPECT_FALSE(controller().fetchedAds[static_cast<std::size_t>(i)]->ready) << i;
    }
    // The slot is still polling: an icon that becomes ready later is shown.
    IconAd& late = *controller().fetchedAds[1];
    // The sprite goes in before ready is set, so the slot that polls on that flag finds something
    // to draw. Place 2 stays without an icon, as its entry was left alone.
    late.spriteRunTime = controller().fetchedAds[0]->spriteRunTime;
    late.ready = true;
    ASSERT_TRUE(runUntil([&] { return showing(1); }));
    EXPECT_FALSE(showing(2));
}

TEST_F(FeedTest, AHostileIdentifierNeverReachesTheBrowser) {
    setGrownUpGateOn(false);  // the identifier check alone stands between feed and browser
    // The identifier goes straight after the id parameter, so these characters would change the
    // address: an ampersand starts another parameter, a hash begins a fragment and a percent sign
    // an escape.
    const char* hostile[] = {"com.evil&id=x", "com.evil/../x",       "com.evil?x", "com.evil x",
                             "com.evil%2F",   "javascript:alert(1)", "com.evil#x", ""};
    std::vector<std::string> entries;
    int id = 0;
    for (const char* bundle : hostile)
        entries.push_back(feedEntry(++id, bundle, true, icon("evil")));
    entries.push_back(app(++id, "good"));
    startFeed(entries, 9);
    ASSERT_TRUE(runUntil([&] { return showing(0); }));
    // The bad entries come first in the feed, yet the good one lands in place 0, which shows they
    // were dropped while the list was read and never held a place.
    EXPECT_EQ(shownBundles(), std::vector<std::string>{"com.maker.good"});
    controller().MoreGamesClicked();
    ASSERT_TRUE(ui::pressButton(runtime_, "place0"));
    for (int i = 1; i < 9; ++i) {
        EXPECT_FALSE(place(i).activeSelf());
        // The empty places are hidden, so the handler is called directly. It must do nothing for a
        // slot without an entry.
        slot(i).onclick();
    }
    EXPECT_EQ(opener_->opened(), std::vector<std::string>{kStore + "com.maker.good"});
}

// No request is even counted while the policy is unaccepted. The controller isn't rebuilt when the
// setting changes to 2, so it must read the setting again as it waits.
TEST_F(FeedTest, NothingIsAskedBeforeThePrivacyPolicyIsAccepted) {
    runtime_.settings().setInt("Privacy", 1);  // asked, not accepted
    startFeed({app(1, "boats")});
    wait(5.0f);
    EXPECT_EQ(server_.feedHits(), 0);
    EXPECT_EQ(controller().feedRequests(), 0);
    runtime_.settings().setInt("Privacy", 2);  // Accept
    ASSERT_TRUE(runUntil([&] { return showing(0); }));
    EXPECT_EQ(server_.feedHits(), 1);
    EXPECT_EQ(server_.iconHits(), 1);
}

// The policy is checked before each icon request, not just once at the start. The first request
// fails, and the retry it would lead to is held back until the setting is 2 again.
TEST_F(FeedTest, AnIconWaitsForThePolicyToo) {
    // Declined after the feed came: the icon still to fetch is not asked for.
    server_.failFlakyIcon(1);
    startFeed({feedEntry(1, "com.maker.flaky", true, server_.url("/flaky.png"))}, 1);
    ASSERT_TRUE(runUntil([&] { return server_.iconHits() == 1; }));
    runtime_.settings().setInt("Privacy", 1);  // Decline
    // Far longer than the 1 s back-off that follows a first failure, so only the policy can be
    // holding the request.
    wait(15.0f);
    EXPECT_EQ(server_.iconHits(), 1);
    runtime_.settings().setInt("Privacy", 2);
    ASSERT_TRUE(runUntil([&] { return showing(0); }));
    EXPECT_EQ(server_.iconHits(), 2);
}

TEST_F(FeedTest, WithoutAFeedAddressNothingIsContactedAndThePanelStaysEmpty) {
    feedAddress_ = "";
    build(2);
    wait(5.0f);
    EXPECT_EQ(controller().feedRequests(), 0);
    EXPECT_EQ(server_.feedHits(), 0);
    EXPECT_FALSE(controller().adsFetched);
    controller().MoreGamesClicked();
    // Opening needs something in the list: the panel stays hidden when no feed was read, just as
    // it does after an empty one.
    EXPECT_FALSE(controller().AdsPanel->activeSelf());
    EXPECT_FALSE(place(0).activeSelf());
}

// The other tests also use plain HTTP, but to this machine. For a remote host the controller
// refuses before a request exists, so its own count stays at zero.
TEST_F(FeedTest, AFeedOverPlainHttpToAnotherMachineIsNotFetched) {
    feedAddress_ = "http://feed.example/more-games.json";
    build(1);
    wait(3.0f);
    EXPECT_EQ(controller().feedRequests(), 0);
    EXPECT_EQ(webRequests().client().activeCount(), 0u);
}

TEST_F(FeedTest, IconsComeOnlyFromTheFeedsOwnHostOverHttps) {
    // Strips the scheme and host to leave the port, so the second and third rows differ from the
    // feed's address in the host alone.
    const std::string port = server_.url("").substr(std::string("http://127.0.0.1:").size());
    const struct {
        const char* name;
        std::string icon;
        bool fetched;
    } icons[] = {
        {"own host", icon("own"), true},
        {"another host on this machine", "http://127.0.0.2:" + port + "/icon/other.png", false},
        {"the same machine by another name", "http://localhost:" + port + "/icon/name.png", false},
        {"another host over https", "https://tracker.example/icon.png", false},
        {"another host over http", "http://tracker.example/icon.png", false},
        {"not a web address", "file:///etc/passwd", false},
    };
    std::vector<std::string> entries;
    for (const auto& i : icons) {
        const int id = static_cast<int>(entries.size()) + 1;
        entries.push_back(feedEntry(id, "com.maker.app" + std::to_string(id), true, i.icon));
    }
    // One place per row, so an icon that doesn't show was refused and didn't merely lack a place.
    startFeed(entries, static_cast<int>(entries.size()));
    ASSERT_TRUE(runUntil([&] { return showing(0); }));
    wait(3.0f);
    for (std::size_t i = 0; i < std::size(icons); ++i)
        EXPECT_EQ(showing(static_cast<int>(i)), icons[i].fetched) << icons[i].name;
    // The controller's count covers requests to any host, while the server sees only those sent to
    // itself. Both are needed: a request to another host would raise the first and not the second.
    EXPECT_EQ(controller().iconRequests(), 1);
    EXPECT_EQ(server_.iconHits(), 1);
}

TEST_F(FeedTest, AnIconThatFailsIsAskedAgainWithTheSameBackOff) {
    // The first three requests fail and the fourth succeeds, giving four hits with three gaps
    // between them.
    server_.failFlakyIcon(3);
    startFeed({feedEntry(1, "com.maker.flaky", true, server_.url("/flaky.png"))}, 1);
    // Each request as the server sees it: back-offs of 1, 2 and 3 s, as the feed's own.
    std::vector<double> asked;
    for (int hits = 1; hits <= 4; ++hits) {
        ASSERT_TRUE(runUntil([&] { return server_.iconHits() == hits; })) << hits;
        // Taken from the real-time clock, because network back-offs follow real time and not the
        // game's scaled time.
        asked.push_back(runtime_.time().realtimeExact());
    }
    for (std::size_t i = 1; i < asked.size(); ++i) {
        // Gap 1 should last 1 s, gap 2 2 s and gap 3 3 s. The window for the third runs from 2.95
        // s to 4 s, which leaves room for polling and the round trip.
        const double backOff = static_cast<double>(i);
        EXPECT_GE(asked[i] - asked[i - 1], backOff - 0.05) << i;
        EXPECT_LE(asked[i] - asked[i - 1], backOff + 1.0) << i;
    }
    ASSERT_TRUE(runUntil([&] { return showing(0); }));
    wait(3.0f);
    EXPECT_EQ(server_.iconHits(), 4) << "not asked again once it came";
}

TEST_F(FeedTest, NetworkWaitsAreInRealTimeWhateverTheGamesTime) {
    // A clock of the test's own: the game may run many seconds, or stop, while it stands.
    double wall = 0.0;
    // The lambda reads wall by reference, so the network's time moves only when the test adds to
    // it.
    setNetworkClock([&] { return wall; });
    server_.answer({{500, ""}, {200, "[" + app(1, "boats") + "]"}});
    build(1);
    ASSERT_TRUE(runUntil([&] { return server_.feedHits() == 1; }));
    // As a headless run does: a minute of the game in no time.
    runtime_.time().setTimeScale(3.0f);
    wait(60.0f);
    EXPECT_EQ(server_.feedHits(), 1) << "asked again before a real second passed";
    // Paused: the game's time stands still, the wall's does not.
    runtime_.time().setTimeScale(0.0f);
    // Just past the first back-off of 1 s. The retry must come although the time scale is zero, so
    // it can't be waiting on game time.
    wall += 1.1;
    ASSERT_TRUE(runUntil([&] { return server_.feedHits() == 2; }, 5.0f));
    runtime_.time().setTimeScale(1.0f);
}

// The unknown field holds an object with an array inside. The reader has to step over it and carry
// on, because active and image_link come after it in the same entry.
TEST_F(FeedTest, AFieldTheFeedHasGrownLeavesItsEntriesShowing) {
    server_.answer({{200, R"([{"id":1,"bundle_id":"com.maker.boats","promo":{"colour":"red",)"
                          R"("sizes":[1,2]},"active":true,"image_link":")" +
                              icon("boats") + R"("}])"}});
    build(1);
    ASSERT_TRUE(runUntil([&] { return showing(0); }));
    EXPECT_EQ(shownBundles(), std::vector<std::string>{"com.maker.boats"});
}

// Tests the time between a place turning active and its icon showing. The image here is broken, so
// that state lasts and the handler can be called in it.
TEST_F(FeedTest, TapsBeforeTheIconShowsOpenNothing) {
    startFeed({feedEntry(1, "com.maker.late", true, server_.url("/broken.png"))}, 1);
    ASSERT_TRUE(runUntil([&] { return place(0).activeSelf(); }));
    slot(0).onclick();
    EXPECT_TRUE(opener_->opened().empty());
}

// Both scenes build a controller of their own, with different feed paths. The first survives the
// loads and the later ones give way, so the list isn't fetched again on a change of scene.
TEST_F(FeedTest, OneControllerLastsForTheRun) {
    server_.answer({{200, "[" + app(1, "boats") + "]"}});
    runtime_.sceneList().add("menu", [&](Scene&) { buildController(1, "/feed"); });
    runtime_.sceneList().add("levels", [&](Scene&) { buildController(1, "/other"); });
    runtime_.loadScene(0);
    frames(1);
    ServerIconAD* first = ServerIconAD::serverAdInstance.get();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(runUntil([&] { return first->adsFetched; }));
    // Goes from scene 0 to scene 1, and the second call goes back. A few frames follow each so
    // that the load and the removal of the extra controller are done before the checks.
    first->SwitchScene();
    frames(3);
    EXPECT_EQ(runtime_.activeSceneIndex(), 1);
    EXPECT_EQ(ServerIconAD::serverAdInstance.get(), first);
    EXPECT_EQ(runtime_.findObjectsOfType<ServerIconAD>(true).size(), 1u);
    first->SwitchScene();
    frames(3);
    EXPECT_EQ(runtime_.activeSceneIndex(), 0);
    EXPECT_EQ(runtime_.findObjectsOfType<ServerIconAD>(true).size(), 1u);
    EXPECT_EQ(server_.feedHits(), 1);  // once per run
}

// The camera, tagged as the main one, exists before the controller is built, so the canvas can
// find it. It ends up referring to that very object.
TEST_F(FeedTest, TheCanvasDrawsWithTheFirstScenesMainCamera) {
    GameObjectDef def;
    def.name = "Main Camera";
    def.tag = "MainCamera";
    GameObject& camera = scene().create(def);
    camera.addComponent<Camera>();
    startFeed({});
    frames(2);
    EXPECT_EQ(controller().getComponent<ui::Canvas>()->renderCamera.get(), &camera);
}

TEST_F(FeedTest, ScaleIconsFitsTheObjectToTheScreen) {
    GameObjectDef def;
    def.name = "Main Camera";
    def.tag = "MainCamera";
    def.localPosition = {0.0f, 0.0f, -10.0f};
    Camera& camera = scene().create(def).addComponent<Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 5.0f;
    GameObjectDef iconsDef;
    iconsDef.name = "icons";
    iconsDef.active = false;
    iconsDef.localPosition = {3.0f, 2.0f, 1.0f};
    // Created inactive, so the component is added and the camera is ready before ScaleIcons runs.
    GameObject& icons = scene().create(iconsDef);
    icons.addComponent<ScaleIcons>();
    // No frame runs between this and the checks, so the fitting must happen as the object becomes
    // active. Here x moves to -5 × 1280 / 720, about -8.89, while y and z keep their 2 and 1.
    icons.setActive(true);
    expectNear(icons.transform().localScale(), {900.0f, 900.0f, 1.0f});
    // The bottom-left corner lies half the view's width (5 × 1280 / 720) left of the camera.
    expectNear(icons.transform().position(), {-5.0f * 1280.0f / 720.0f, 2.0f, 1.0f});
}

}  // namespace
}  // namespace tw::test
