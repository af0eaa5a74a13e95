// The cross-promotion feed against a local server, as the game runs it: each case is one whole
// run of the feed controller (fetch, read, icons, slots) over real HTTP on 127.0.0.1, stepped
// in 0.02-s frames. Counters: the worst frame's wall time and the most heap held at once (all
// threads, the server's included). The baselines run the same with a feed of three entries,
// as many as there are icon places, and with an empty array.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <system_error>
#include <thread>

#include "engine/core/runtime.h"
#include "engine/platform/image_decoder.h"
#include "engine/platform/network.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/services/icon_ad_slot.h"
#include "game/services/icon_feed.h"
#include "game/services/privacy_consent.h"
#include "game/services/server_icon_ad.h"
#include "tests/engine/platform/test_servers.h"

// --- Heap held at once, counted in every operator new and delete of the program.
namespace {
std::atomic<long long> liveBytes{0};
std::atomic<long long> peakBytes{0};

void* counted(std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) throw std::bad_alloc();
    const long long now = liveBytes += static_cast<long long>(malloc_usable_size(p));
    long long peak = peakBytes.load();
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
    }
    return p;
}
void uncounted(void* p) {
    if (p == nullptr) return;
    liveBytes -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}
}  // namespace

void* operator new(std::size_t size) {
    return counted(size);
}
void* operator new[](std::size_t size) {
    return counted(size);
}
void operator delete(void* p) noexcept {
    uncounted(p);
}
void operator delete[](void* p) noexcept {
    uncounted(p);
}
void operator delete(void* p, std::size_t) noexcept {
    uncounted(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    uncounted(p);
}

namespace {

using namespace tw;

// An icon as large as the decoder allows: what a real feed's icons cost to hold.
const std::string& bigIcon() {
    static const std::string file = [] {
        Image image{1024, 1024, {}};
        image.pixels.resize(1024u * 1024u * 4u);
        for (std::size_t i = 0; i < image.pixels.size(); ++i)
            image.pixels[i] = static_cast<std::uint8_t>((i * 7) ^ (i >> 12));
        return encodePng(image);
    }();
    return file;
}

std::string feedOf(int entries, const std::string& iconAddress) {
    std::string body = "[";
    for (int id = 1; id <= entries; ++id) {
        body += (id > 1 ? "," : "");
        body += R"({"id":)" + std::to_string(id) + R"(,"bundle_id":"com.maker.app)" +
                std::to_string(id) + R"(","image_url":"","active":true,"image_link":")" +
                iconAddress + std::to_string(id) + R"(.png","hit_link":""})";
    }
    return body + "]";
}

// One run of the feed: the controller and three icon places, until the places show their
// icons (or, for a feed that shows nothing, for two seconds of game time).
void runFeed(benchmark::State& state, const std::string& body, bool expectIcons) {
    std::string feed = body;
    test::TestHttpServer server([&](httplib::Server& routes, test::TestHttpServer&) {
        routes.Get("/feed", [&](const httplib::Request&, httplib::Response& res) {
            res.set_content(feed, "application/json");
        });
        routes.Get(R"(/icon/(\w+)\.png)", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(bigIcon(), "image/png");
        });
    });
    setReachability(Reachability::Reachable);
    // The feed's icon addresses point at this server; set before the first request.
    for (std::size_t at = feed.find("ICON"); at != std::string::npos; at = feed.find("ICON", at))
        feed.replace(at, 4, server.url("/icon/app"));
    double worstFrameMs = 0.0;
    long long peakHeld = 0;
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "tidewatch-feed-bench";
    for (auto _ : state) {
        state.PauseTiming();
        ServerIconAD::serverAdInstance = {};
        RuntimeDef def;
        def.dataFolder = folder;
        auto runtime = std::make_unique<Runtime>(def);
        consent::acceptPrivacyPolicy();  // nothing is fetched before the privacy answer
        const long long before = liveBytes.load();
        peakBytes = before;
        state.ResumeTiming();

        runtime->activeScene().build([&](Scene& scene) {
            GameObject& root = scene.create("ServerAds");
            root.addComponent<ui::Canvas>();
            auto& controller = root.addComponent<ServerIconAD>();
            controller.fetchURL = server.url("/feed");
            for (int i = 0; i < 3; ++i) {
                GameObjectDef placeDef;
                placeDef.name = "place" + std::to_string(i);
                placeDef.parent = &root;
                GameObject& place = scene.create(placeDef);
                place.addComponent<ui::Image>();
                place.addComponent<ui::Button>();
                place.addComponent<IconAdSlot>().indexOfAd = i;
                controller.iconsPlacements.push_back(place);
            }
        });
        auto shown = [&] {
            int showing = 0;
            for (IconAdSlot* slot : runtime->findObjectsOfType<IconAdSlot>(true))
                showing += slot->showingAd ? 1 : 0;
            return showing;
        };
        for (int frame = 0; frame < 3000; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            runtime->run(1, 0.02f);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            worstFrameMs = std::max(worstFrameMs, ms);
            if (expectIcons ? shown() == 3 : frame >= 100) break;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        if (expectIcons && shown() != 3) {
            // A stop with an error ends the timing: no pause after it.
            state.SkipWithError("the icons never showed");
            runtime.reset();
            break;
        }

        state.PauseTiming();
        peakHeld = std::max(peakHeld, peakBytes.load() - before);
        runtime.reset();
        state.ResumeTiming();
    }
    ServerIconAD::serverAdInstance = {};
    setReachability(Reachability::Detect);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    state.counters["worst_frame_ms"] = worstFrameMs;
    state.counters["peak_heap_MB"] = static_cast<double>(peakHeld) / (1 << 20);
    state.counters["body_KB"] = static_cast<double>(feed.size()) / 1024.0;
}

// The feed that once took 1.6 GB and a 971 ms frame: 400 entries (about 52 KB).
void BM_FeedFourHundredEntries(benchmark::State& state) {
    runFeed(state, feedOf(400, "ICON"), true);
}
void BM_FeedFourHundredEntries_Baseline(benchmark::State& state) {
    runFeed(state, feedOf(3, "ICON"), true);
}

// 1 MiB of nested brackets, which once took a 96 ms frame to parse.
void BM_FeedNestedBody(benchmark::State& state) {
    const std::size_t half = (1 << 20) / 2 - 1;
    runFeed(state, std::string(half, '[') + std::string(half, ']'), false);
}
void BM_FeedNestedBody_Baseline(benchmark::State& state) {
    runFeed(state, "[]", false);
}

// Reading alone: refusing the nested body against reading a flat feed of the same length.
void BM_ReadNestedFeedBody(benchmark::State& state) {
    const std::size_t half = (1 << 20) / 2 - 1;
    const std::string body = std::string(half, '[') + std::string(half, ']');
    for (auto _ : state)
        benchmark::DoNotOptimize(readIconFeed(body));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}
void BM_ReadNestedFeedBody_Baseline(benchmark::State& state) {
    std::string body = "[";
    while (body.size() < (1 << 20) - 200)
        body += R"({"id":1,"bundle_id":"com.maker.app","active":true,"image_link":"x"},)";
    body.back() = ']';
    for (auto _ : state)
        benchmark::DoNotOptimize(readIconFeed(body));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}

BENCHMARK(BM_FeedFourHundredEntries)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FeedFourHundredEntries_Baseline)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FeedNestedBody)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FeedNestedBody_Baseline)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadNestedFeedBody)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadNestedFeedBody_Baseline)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
