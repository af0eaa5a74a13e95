/*
 * Runs HttpClient against small local servers and checks what a request reports when it succeeds,
 * fails or is cancelled. Transfers advance inside poll(), so the tests call get(), poll until the
 * request is done, and only then read its result. Two outcomes are kept apart throughout: failed()
 * means the transfer itself broke down, while ok() also depends on the status the server sent. The
 * fixture supplies one server with a route per situation, and raw servers stand in for peers that
 * break the protocol.
 */
#include "engine/platform/http_client.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/platform/image_decoder.h"
#include "tests/engine/platform/test_images.h"
#include "tests/engine/platform/test_servers.h"

namespace tw {
namespace {

using test::RawReplyServer;
using test::RefusingPort;
using test::TestHttpServer;

// Serves both as the reply and as the expected body, and its size sets the limits in the body
// limit test.
const std::string feedBody = R"([{"id":1,"bundle_id":"com.maker.boats","active":true}])";

// Polls as a frame loop would, with a short sleep standing in for the frame, until the request
// is done; gives up after about ten seconds.
bool pollUntilDone(HttpClient& client, const HttpRequest& request) {
    // Any request on the same client moves forward here, not only the one being waited for.
    for (int frame = 0; frame < 2000 && !request.isDone(); ++frame) {
        client.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return request.isDone();
}

// Short timeouts so that the hanging routes fail fast.
HttpRequestDef quickDef() {
    HttpRequestDef def;
    def.connectTimeoutMs = 300;
    def.totalTimeoutMs = 300;
    return def;
}

class HttpClientTest : public ::testing::Test {
protected:
    // The handlers run on the server's side while the test polls, so what they share with the test
    // is limited to the server object and an atomic counter.
    HttpClientTest()
        : server_([this](httplib::Server& routes, TestHttpServer& self) {
              routes.Get("/feed.json", [](const httplib::Request&, httplib::Response& res) {
                  res.set_content(feedBody, "application/json");
              });
              routes.Get("/icon.png", [](const httplib::Request&, httplib::Response& res) {
                  res.set_content(encodePng(test::gradientImage(8, 6)), "image/png");
              });
              routes.Get("/broken.png", [](const httplib::Request&, httplib::Response& res) {
                  // A PNG's signature and header chunk take 33 bytes. Cutting at 40 keeps the
                  // image size readable but loses the pixels.
                  res.set_content(encodePng(test::gradientImage(8, 6)).substr(0, 40), "image/png");
              });
              routes.Get("/error", [](const httplib::Request&, httplib::Response& res) {
                  res.status = 500;
                  res.set_content("broken", "text/plain");
              });
              routes.Get("/hang", [&self](const httplib::Request&, httplib::Response& res) {
                  // The handler blocks here until the server releases it, so the client gets no
                  // answer in the meantime.
                  self.holdUntilReleased();
                  res.set_content("too late", "text/plain");
              });
              routes.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
                  // 2 MiB, sent with its length declared, so the client can refuse it from the
                  // header alone.
                  res.set_content(std::string(2 << 20, 'x'), "text/plain");
              });
              routes.Get("/huge-unsized", [](const httplib::Request&, httplib::Response& res) {
                  res.set_chunked_content_provider(
                      "text/plain", [](size_t, httplib::DataSink& sink) {
                          // 64 blocks of 64 KiB make 4 MiB. Chunked encoding declares no total, so
                          // the client has to count the bytes as they arrive.
                          const std::string block(64 << 10, 'x');
                          for (int i = 0; i < 64; ++i) {
                              // A failed write means the connection is gone, for instance because
                              // the client gave up at its limit; returning false ends the reply.
                              if (!sink.write(block.data(), block.size())) return false;
                          }
                          sink.done();
                          return true;
                      });
              });
              routes.Get("/slow", [&self](const httplib::Request&, httplib::Response& res) {
                  res.set_chunked_content_provider("text/plain",
                                                   [&self](size_t, httplib::DataSink& sink) {
                                                       // Part of the body goes out before the handler
                                                       // blocks, which leaves the transfer truly half done
                                                       // for the cancelling test.
                                                       sink.write("first part", 10);
                                                       self.holdUntilReleased();
                                                       sink.done();
                                                       return true;
                                                   });
              });
              routes.Get("/to-feed", [&self](const httplib::Request&, httplib::Response& res) {
                  res.set_redirect(self.url("/feed.json"));
              });
              routes.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
                  res.set_redirect("file:///etc/passwd");
              });
              routes.Get("/to-ftp", [&self](const httplib::Request&, httplib::Response& res) {
                  res.set_redirect("ftp://127.0.0.1:" + std::to_string(self.port()) + "/x");
              });
              routes.Get("/loop", [this](const httplib::Request&, httplib::Response& res) {
                  // Counts the requests that really arrive, so the redirect limit can be checked
                  // from the server's side.
                  ++loopHits_;
                  res.set_redirect("/loop");
              });
          }) {}

    // Declared before the server because members are destroyed in reverse order: the counter must
    // outlive the handlers that increment it.
    std::atomic<int> loopHits_{0};
    TestHttpServer server_;
    // Declared last and so destroyed first, which drops open transfers while the server still
    // exists.
    HttpClient client_;
};

TEST_F(HttpClientTest, GetDeliversStatusAndBody) {
    auto feed = client_.get(server_.url("/feed.json"));
    auto icon = client_.get(server_.url("/icon.png"));
    // get() returns before the reply is in, and two requests may be under way on one client.
    EXPECT_FALSE(feed->isDone());
    EXPECT_EQ(client_.activeCount(), 2u);

    ASSERT_TRUE(pollUntilDone(client_, *feed));
    // This one may already be finished, since polling for the feed advanced it too; the loop then
    // ends at once.
    ASSERT_TRUE(pollUntilDone(client_, *icon));
    EXPECT_TRUE(feed->ok());
    EXPECT_FALSE(feed->failed());
    EXPECT_EQ(feed->status(), 200);
    EXPECT_EQ(feed->body(), feedBody);
    EXPECT_EQ(feed->error(), "");
    EXPECT_EQ(feed->progress(), 1.0f);
    EXPECT_EQ(icon->body(), encodePng(test::gradientImage(8, 6)));
    EXPECT_EQ(client_.activeCount(), 0u);
}

TEST_F(HttpClientTest, ServerErrorIsAResponseWithItsStatus) {
    auto request = client_.get(server_.url("/error"));
    ASSERT_TRUE(pollUntilDone(client_, *request));
    // A reply with status 500 is still a complete transfer, so the request hasn't failed and the
    // body stays readable. Only ok() turns false.
    EXPECT_FALSE(request->failed());
    EXPECT_FALSE(request->ok());
    EXPECT_EQ(request->status(), 500);
    EXPECT_EQ(request->body(), "broken");
}

TEST_F(HttpClientTest, DownloadedImagesDecodeAndBrokenOnesAreRefused) {
    auto icon = client_.get(server_.url("/icon.png"));
    auto broken = client_.get(server_.url("/broken.png"));
    ASSERT_TRUE(pollUntilDone(client_, *icon));
    ASSERT_TRUE(pollUntilDone(client_, *broken));

    const std::optional<Image> image = decodeImage(icon->body());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 8);
    EXPECT_EQ(image->height, 6);
    EXPECT_EQ(image->pixels, test::gradientImage(8, 6).pixels);

    // The cut-off image arrived just as the server sent it. The damage shows only in decodeImage,
    // which must return nothing and write a message.
    EXPECT_TRUE(broken->ok());
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(decodeImage(broken->body()));
    EXPECT_NE(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(HttpClientTest, FailedTransfersReportAnErrorAndNoBody) {
    RefusingPort refusing;
    RawReplyServer garbage("\x16\x03\x01 this is not HTTP\r\n\r\n");
    // Declares 100 bytes but sends 9, then leaves the client waiting for the other 91.
    RawReplyServer cutShort("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly this");
    const auto local = [](int port) { return "http://127.0.0.1:" + std::to_string(port) + "/"; };
    struct Case {
        const char* name;
        std::string url;
        const char* reason;  // part of libcurl's message (or ours) that names the cause
    };
    // The reasons are fragments of the error text, so each row must fail for its own cause and not
    // through some other error that happens to come first.
    const Case cases[] = {
        {"connection refused", local(refusing.port()), "connect"},
        {"no answer before the timeout", server_.url("/hang"), "timed out"},
        {"body over the limit, length declared", server_.url("/huge"), "longer than"},
        {"body over the limit, length unknown", server_.url("/huge-unsized"), "longer than"},
        {"reply that is not HTTP", local(garbage.port()), "HTTP/0.9"},
        {"body shorter than declared", local(cutShort.port()), "remaining"},
        {"redirect to a file", server_.url("/to-file"), "\"file\""},
        {"redirect to ftp", server_.url("/to-ftp"), "\"ftp\""},
        {"redirect loop", server_.url("/loop"), "redirects"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The 300 ms limits matter for the hanging route; the other rows are expected to fail
        // before them.
        auto request = client_.get(c.url, quickDef());
        ASSERT_TRUE(pollUntilDone(client_, *request));
        EXPECT_TRUE(request->failed());
        EXPECT_FALSE(request->ok());
        EXPECT_NE(request->error(), "");
        // Bytes that did arrive are withheld too: the short reply delivered 9 of them, yet the
        // body must be empty.
        EXPECT_EQ(request->body(), "");
        EXPECT_NE(request->error().find(c.reason), std::string::npos) << request->error();
    }
    EXPECT_EQ(client_.activeCount(), 0u);
}

TEST_F(HttpClientTest, BodyLimitIsInclusive) {
    HttpRequestDef exact;
    exact.maxBodyBytes = feedBody.size();
    HttpRequestDef oneShort;
    // One byte below the body's size, so this pair of requests pins the limit down exactly: equal
    // fits, one more fails.
    oneShort.maxBodyBytes = feedBody.size() - 1;

    auto fits = client_.get(server_.url("/feed.json"), exact);
    auto tooLong = client_.get(server_.url("/feed.json"), oneShort);
    ASSERT_TRUE(pollUntilDone(client_, *fits));
    ASSERT_TRUE(pollUntilDone(client_, *tooLong));
    EXPECT_TRUE(fits->ok());
    EXPECT_EQ(fits->body(), feedBody);
    EXPECT_TRUE(tooLong->failed());
}

TEST_F(HttpClientTest, RedirectsAreFollowedUpToTheLimit) {
    auto followed = client_.get(server_.url("/to-feed"));
    ASSERT_TRUE(pollUntilDone(client_, *followed));
    EXPECT_TRUE(followed->ok());
    EXPECT_EQ(followed->body(), feedBody);

    HttpRequestDef noRedirects;
    noRedirects.maxRedirects = 0;
    auto notFollowed = client_.get(server_.url("/to-feed"), noRedirects);
    ASSERT_TRUE(pollUntilDone(client_, *notFollowed));
    EXPECT_FALSE(notFollowed->failed());
    // With no redirects allowed, the redirect reply itself is the result and counts as a finished
    // transfer. Running past a limit above zero, as the loop below does, is a failure instead.
    EXPECT_EQ(notFollowed->status(), 302);

    auto loop = client_.get(server_.url("/loop"));
    ASSERT_TRUE(pollUntilDone(client_, *loop));
    EXPECT_TRUE(loop->failed());
    // The first request plus one for each redirect allowed: a limit of 5 would give 6 hits.
    EXPECT_EQ(loopHits_, 1 + HttpRequestDef{}.maxRedirects);
}

TEST_F(HttpClientTest, AddressesOtherThanHttpFailAtOnceWithoutConnecting) {
    // A working server whose address goes into most of the rows below, so that a connection made
    // by mistake would be counted.
    RawReplyServer listener("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
    const std::string port = std::to_string(listener.port());
    const std::string addresses[] = {
        "ftp://127.0.0.1:" + port + "/feed.json",
        "file:///etc/passwd",
        "gopher://127.0.0.1:" + port + "/",
        "127.0.0.1:" + port + "/feed.json",
        "http://127.0.0.1:" + port + "/a b",
        "https://",
        "",
    };
    for (const std::string& address : addresses) {
        SCOPED_TRACE(address);
        auto request = client_.get(address);
        // The request is finished when get() returns, before any poll, and status 0 stands for no
        // reply.
        EXPECT_TRUE(request->isDone());
        EXPECT_TRUE(request->failed());
        EXPECT_EQ(request->status(), 0);
    }
    EXPECT_EQ(client_.activeCount(), 0u);
    // Gives a transfer queued by mistake the chance to connect before the connections are counted.
    client_.poll();
    EXPECT_EQ(listener.connections(), 0);
}

TEST_F(HttpClientTest, CancellingMidTransferStopsItCleanly) {
    auto request = client_.get(server_.url("/slow"));
    // The handler runs once the request has arrived; a few more frames take in the first part
    // of the body.
    for (int frame = 0; frame < 2000 && server_.heldHandlers() == 0; ++frame) {
        client_.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The request has reached the server, but its first bytes may still be on their way.
    for (int frame = 0; frame < 5; ++frame) {
        client_.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_FALSE(request->isDone());

    request->cancel();
    // Cancelling takes effect inside the call, with no poll in between.
    EXPECT_TRUE(request->isDone());
    EXPECT_TRUE(request->failed());
    EXPECT_EQ(request->error(), "cancelled");
    // The part received so far is thrown away, as with other failures.
    EXPECT_EQ(request->body(), "");
    EXPECT_EQ(client_.activeCount(), 0u);
    client_.poll();
    // Neither a later poll nor a second cancel may change the outcome.
    request->cancel();
    EXPECT_EQ(request->error(), "cancelled");
}

TEST_F(HttpClientTest, DroppingTheLastHandleCancels) {
    auto request = client_.get(server_.url("/hang"));
    client_.poll();
    ASSERT_EQ(client_.activeCount(), 1u);
    // This was the only handle the test held. The count drops at once, so the client can't be
    // keeping the request alive by itself.
    request.reset();
    EXPECT_EQ(client_.activeCount(), 0u);
    // Polling must still work after a transfer has vanished between two polls.
    client_.poll();
}

TEST_F(HttpClientTest, CancelAfterCompletionKeepsTheResult) {
    auto request = client_.get(server_.url("/feed.json"));
    ASSERT_TRUE(pollUntilDone(client_, *request));
    // On a finished request cancel() has no effect; the status and body stay as they were.
    request->cancel();
    EXPECT_TRUE(request->ok());
    EXPECT_EQ(request->body(), feedBody);
}

TEST(HttpClientLifetime, RequestsOutliveTheirClientAsCancelled) {
    TestHttpServer server([](httplib::Server& routes, TestHttpServer& self) {
        routes.Get("/hang", [&self](const httplib::Request&, httplib::Response&) {
            self.holdUntilReleased();
        });
    });
    // Declared outside the inner block so that the handle survives the client. The server is
    // outside as well and is still there when the client goes.
    std::shared_ptr<HttpRequest> request;
    {
        HttpClient client;
        request = client.get(server.url("/hang"));
        client.poll();
    }
    // Destroying the client must finish its open requests, or a caller waiting on isDone() would
    // wait forever.
    EXPECT_TRUE(request->isDone());
    EXPECT_TRUE(request->failed());
    EXPECT_EQ(request->error(), "cancelled");
    // The client is gone by now, so this call must not reach back into it.
    request->cancel();
}

}  // namespace
}  // namespace tw
